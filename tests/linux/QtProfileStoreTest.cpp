// The settings file: every value through a save and a load, files edited by hand, and files that
// cannot be read or written.
#include "linux/config/QtProfileStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <variant>

#include "core/config/ClockConfig.h"

namespace {

// Each field's value as text, so two records compare field by field with the name in the message.
std::string FieldText(const CClockConfig& config, const ConfigField& field) {
    // The member pointer is a variant, so the lambda is compiled once for each member type. The
    // string branch must be chosen with if constexpr, because std::to_string would not compile for
    // a CString.
    return std::visit(
        [&](auto member) {
            const auto& value = config.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, CString>)
                return QString::fromStdWString(value.Str()).toStdString();
            else
                return std::to_string(static_cast<long long>(value));
        },
        field.member);
}

void ExpectSameConfig(const CClockConfig& actual, const CClockConfig& expected) {
    for (const ConfigField& field : ConfigFields())
        EXPECT_EQ(FieldText(actual, field), FieldText(expected, field))
            << QString::fromWCharArray(field.name).toStdString();
}

// Every field different from its default and from each other; negatives, and colours with the
// bits above the colour set.
CClockConfig UnusualConfig() {
    CClockConfig config = ShippedClockConfig();
    // Counts every field, strings and switches included, so each number depends on its place in
    // the table: the first field, if a plain int, gets -1000, and a colour in fourth place gets
    // 0x80000000 | 0x04080C = 0x8004080C.
    int n = 1;
    for (const ConfigField& field : ConfigFields()) {
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(config.*member)>;
                if constexpr (std::is_same_v<T, CString>)
                    config.*member = CString(L"ntp.例え.jp");
                else if constexpr (std::is_same_v<T, bool>)
                    config.*member = !(config.*member);
                else if constexpr (std::is_same_v<T, ColorRef>)
                    config.*member = 0x80000000u | static_cast<ColorRef>(n * 0x010203);
                else
                    config.*member = -1000 * n;
            },
            field.member);
        ++n;
    }
    return config;
}

// Uses a store of its own, made after the one in SaveTo has been destroyed, so no value can come
// straight from the saving object.
CClockConfig LoadFrom(const QString& path) {
    CQtProfileStore store(path);
    CClockConfig config;
    config.Load(store);
    return config;
}

// Save reports nothing here; a file that cannot be written shows only in the result of Flush.
bool SaveTo(const QString& path, const CClockConfig& config) {
    CQtProfileStore store(path);
    config.Save(store);
    return store.Flush();
}

// The folder must already exist, since QFile does not make it. A failed ASSERT leaves only this
// helper, not the calling test. The file is closed on return, so a load that follows sees all the
// text.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QFile::WriteOnly | QFile::Truncate));
    file.write(text);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

class QtProfileStoreTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return m_folder.filePath(name); }
    QTemporaryDir m_folder;
};

TEST_F(QtProfileStoreTest, EveryValueComesBackAsSaved) {
    const QString path = Path(QStringLiteral("KESTRELWARE/horalet.conf"));
    const CClockConfig saved = UnusualConfig();
    ASSERT_TRUE(SaveTo(path, saved)); // the folder is made on the way
    ExpectSameConfig(LoadFrom(path), saved);

    const QString text = QString::fromUtf8(ReadFile(path));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[CONFIG]\n"))) << text.toStdString();
    // The line break before and the equals sign after keep a short name from matching inside a
    // longer one, as W would in WEDGE.
    for (const ConfigField& field : ConfigFields())
        EXPECT_TRUE(text.contains(QLatin1Char('\n') + QString::fromWCharArray(field.name) +
                                  QLatin1Char('=')))
            << QString::fromWCharArray(field.name).toStdString();
    // Holds only while X is the first entry of ConfigFields(), where UnusualConfig gives it -1000
    // * 1.
    EXPECT_TRUE(text.contains(QStringLiteral("\nX=-1000\n"))) << text.toStdString();
}

TEST_F(QtProfileStoreTest, MissingFileGivesTheShippedSettings) {
    ExpectSameConfig(LoadFrom(Path(QStringLiteral("nothing/here.conf"))), ShippedClockConfig());
}

TEST_F(QtProfileStoreTest, HandEditedFileReadsWhatItCanAndKeepsTheRest) {
    const QString path = Path(QStringLiteral("edited.conf"));
    // A number counts only if the whole text is one: spaces around 300 are dropped, but abc, 12px,
    // an empty value and 0x10 leave the default. Colours take 4294967295 and -1, both 0xFFFFFFFF,
    // while 4294967296 is one past 32 bits and is refused.
    WriteFile(path, "; edited by hand\n"
                    "[OTHER]\nkept=yes\n"
                    "[CONFIG]\n"
                    "W=abc\nH= 300 \nX=12px\nY=\nWEDGE=0x10\n"
                    "CHOUR=4294967295\nCSCALE=-1\nCEDGE=4294967296\n"
                    "BFRONT=5\nSYNC_ENABLE=5\nSYNC_SERVER=\n");
    CClockConfig config = LoadFrom(path);
    CClockConfig expected = ShippedClockConfig();
    expected.m_nHeight = 300;
    expected.m_crHour = 0xFFFFFFFFu;
    expected.m_crScale = 0xFFFFFFFFu;
    // BFRONT is a number and keeps its 5; SYNC_ENABLE is a bool, so the same 5 becomes true and is
    // saved as 1 below.
    expected.m_bFront = 5;
    expected.m_bSyncEnable = true;
    expected.m_strSyncServer = CString(L""); // present but empty is not missing
    ExpectSameConfig(config, expected);

    ASSERT_TRUE(SaveTo(path, config));
    const QString text = QString::fromUtf8(ReadFile(path));
    EXPECT_TRUE(text.contains(QStringLiteral("[OTHER]\nkept=yes\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nBFRONT=5\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nSYNC_ENABLE=1\n"))) << text.toStdString();
    // Saving writes every field, so the refused abc is replaced by the default that was loaded in
    // its place.
    EXPECT_TRUE(text.contains(QStringLiteral("\nW=413\n"))) << text.toStdString();
    ExpectSameConfig(LoadFrom(path), config);
}

TEST_F(QtProfileStoreTest, FilesThatCannotBeUsedFailWithoutHarm) {
    // Permission bits do not stop root, who runs CI: these paths fail for everyone.
    const QString parentIsFile = Path(QStringLiteral("plain-file/horalet.conf"));
    WriteFile(Path(QStringLiteral("plain-file")), "not a folder\n");
    const QString isFolder = Path(QStringLiteral("a-folder.conf"));
    ASSERT_TRUE(QDir().mkpath(isFolder));
    // Something inside the folder lets the last check show that a failed save neither emptied nor
    // replaced it.
    QFile(isFolder + QStringLiteral("/inside")).open(QFile::WriteOnly);

    for (const QString& path : {parentIsFile, isFolder}) {
        SCOPED_TRACE(path.toStdString());
        ExpectSameConfig(LoadFrom(path), ShippedClockConfig());
        EXPECT_FALSE(SaveTo(path, UnusualConfig()));
    }
    EXPECT_EQ(ReadFile(Path(QStringLiteral("plain-file"))), QByteArray("not a folder\n"));
    EXPECT_TRUE(QFile::exists(isFolder + QStringLiteral("/inside")));
}

} // namespace
