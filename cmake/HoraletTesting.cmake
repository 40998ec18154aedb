# Helpers that declare test executables the same way in every folder.
include(GoogleTest)

# A portable-core test: built natively and for Windows (run under Wine there).
function(horalet_unit_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE horalet_core GTest::gtest_main)
    horalet_discover(${name} unit)
endfunction()

# A Windows-only test of the Win32 parts, with our test application object and the program's
# resources (the windows under test are built from its templates). Test properties may follow
# PROPERTIES, for fixtures and locks; LABEL names a suite other than "win".
function(horalet_win_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "PROPERTIES")
    if(NOT arg_LABEL)
        set(arg_LABEL win)
    endif()
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE horalet_resources horalet_version horalet_win_testmain
                                          GTest::gtest)
    horalet_discover(${name} ${arg_LABEL} ${arg_PROPERTIES})
endfunction()

function(horalet_discover name label)
    if(CMAKE_CROSSCOMPILING)
        # Listing the tests needs Wine: do it when ctest runs, not at build time.
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                             PROPERTIES LABELS ${label} TIMEOUT 120 ${ARGN})
    else()
        # The Linux edition takes its language from the environment: the tests expect Japanese
        # unless they ask for another.
        gtest_discover_tests(${name} PROPERTIES LABELS ${label} TIMEOUT 120
                             ENVIRONMENT LANGUAGE=ja ${ARGN})
    endif()
endfunction()
