// The control datagrams of our test servers: one text question, one text answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// No value when the server did not answer within a few seconds.
std::optional<std::string> AskTestServer(std::uint32_t address, std::uint16_t port,
                                         const std::string& text);
