// The bounded wide-text reader that every settings record reads its texts with: which lengths it takes
// and which it refuses before making a buffer, and that a refusal keeps the caller's text.

#include "SettingsArchiveHelper.h"
#include "PlatformTest.h"

#include <CpiConfigSetArchive.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using ORXApplicationsBusiness::SettingsArchiveHelper;

constexpr int kApplication = 15700;

class SettingsArchiveHelperTest : public PLT::test::PlatformTest {
protected:
    static void store(const std::function<void(CPI::ConfigSetArchiveC&)>& write) {
        CPI::ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApplication, 0));
        write(archive);
        ASSERT_TRUE(archive.Commit());
    }
    // The bytes a text item of `text` takes in an archive.
    static int itemBytes(const std::wstring& text) {
        store([&](CPI::ConfigSetArchiveC& a) { a.WriteWString(StringC(text)); });
        CPI::ConfigSetArchiveC archive;
        EXPECT_TRUE(archive.Open(kApplication, 0));
        return archive.RemainingBytes();
    }
};

TEST_F(SettingsArchiveHelperTest, LengthsWithinTheFieldAndTheArchiveAreReadOthersRefused) {
    const std::wstring word = L"Stoss";
    const int bytesLeft = itemBytes(word); // after the length
    struct Case {
        const char* what;
        int length;
        int maxLength;
        bool accepted;
    };
    const Case cases[] = {
        {"the text's own length", 5, SettingsArchiveHelper::NO_MAXIMUM, true},
        {"at the field's maximum", 5, 5, true},
        {"above the field's maximum", 5, 4, false},
        {"as many characters as bytes left", bytesLeft, SettingsArchiveHelper::NO_MAXIMUM, true},
        {"one beyond the bytes left", bytesLeft + 1, SettingsArchiveHelper::NO_MAXIMUM, false},
        {"shorter than the stored text", 4, SettingsArchiveHelper::NO_MAXIMUM, false},
        {"negative", -1, SettingsArchiveHelper::NO_MAXIMUM, false},
        {"most negative", INT_MIN, SettingsArchiveHelper::NO_MAXIMUM, false},
        {"largest int", INT_MAX, SettingsArchiveHelper::NO_MAXIMUM, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store([&](CPI::ConfigSetArchiveC& a) {
            a.WriteInt(c.length);
            a.WriteWString(StringC(word));
        });
        CPI::ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApplication, 0));
        StringC text(L"kept");
        EXPECT_EQ(SettingsArchiveHelper::readWString(archive, text, c.maxLength), c.accepted);
        EXPECT_EQ(text.StdString(), c.accepted ? word : L"kept");
    }
}

TEST_F(SettingsArchiveHelperTest, AMissingOrMistypedItemIsRefusedWithTheTextKept) {
    const std::function<void(CPI::ConfigSetArchiveC&)> records[] = {
        [](CPI::ConfigSetArchiveC&) {},                     // nothing at all
        [](CPI::ConfigSetArchiveC& a) { a.WriteInt(3); },   // a length without its text
        [](CPI::ConfigSetArchiveC& a) { a.WriteShort(3); }, // the length of another kind
        [](CPI::ConfigSetArchiveC& a) {                     // an item of another kind where the text belongs
            a.WriteInt(1);
            a.WriteInt(3);
        },
    };
    for (const auto& record : records) {
        store([&](CPI::ConfigSetArchiveC& a) {
            record(a);
            a.WriteBool(true); // something after it, so the archive is never empty
        });
        CPI::ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApplication, 0));
        StringC text(L"kept");
        EXPECT_FALSE(SettingsArchiveHelper::readWString(archive, text));
        EXPECT_EQ(text.StdString(), L"kept");
    }
}

TEST_F(SettingsArchiveHelperTest, AWrittenTextReadsBackTheSame) {
    for (const std::wstring& value :
         {std::wstring(), std::wstring(L"Ortsbrust 7"), std::wstring(L"Étape 北")}) {
        store([&](CPI::ConfigSetArchiveC& a) { SettingsArchiveHelper::writeWString(a, StringC(value)); });
        CPI::ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApplication, 0));
        StringC text(L"kept");
        EXPECT_TRUE(SettingsArchiveHelper::readWString(archive, text));
        EXPECT_EQ(text.StdString(), value);
        EXPECT_EQ(archive.RemainingBytes(), 0);
    }
}

} // namespace
