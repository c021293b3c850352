// Attribute and child lookups in TinyXML elements, and the narrow-wide text conversions.

#include "DataTestSupport.h"

#include "XmlHelper.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace ORXApplicationsData;
using data_test::thrownMessage;

namespace {

using X = XmlHelper;

// Gives each test a freshly parsed document whose root has one attribute for each kind of content:
// text, numbers, a number with a tail, and an empty value.
class XmlHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The u8 prefix fixes the bytes of the umlaut as UTF-8 whatever character set the compiler
        // uses for plain literals. From C++20 on such a literal has type char8_t and would no
        // longer convert to the const char* that Parse takes.
        m_document.Parse(u8R"(<Root Name="Stollen Süd" Value="12.5" Count="7" Text="abc" Mixed="12abc"
                                    Blank="" Negative="-3.5e2" IntReal="7.9">
            <Point X="1"/>
            <Values/>
            <Point X="2"/>
            <Other/>
            <Point X="3"/>
        </Root>)");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null m_root.
        ASSERT_FALSE(m_document.Error()) << m_document.ErrorDesc();
        m_root = m_document.RootElement();
    }

    // Owns the elements that the tests look at.
    TiXmlDocument m_document;
    // Points into m_document and is valid only as long as that document is neither destroyed nor
    // parsed again.
    const TiXmlElement* m_root = nullptr;
};

TEST_F(XmlHelperTest, Attributes) {
    EXPECT_EQ(X::findStringAttribute(m_root, L"Name"), L"Stollen S\u00fcd");
    // An attribute that is present but empty is a valid text, in contrast to a missing one, which
    // throws.
    EXPECT_EQ(X::findStringAttribute(m_root, L"Blank"), L"");
    EXPECT_EQ(X::findDoubleAttribute(m_root, L"Value"), 12.5);
    // The exponent form is read as well: -3.5e2 is -350.
    EXPECT_EQ(X::findDoubleAttribute(m_root, L"Negative"), -350.0);
    EXPECT_EQ(X::findIntegerAttribute(m_root, L"Count"), 7);
    // TinyXML's scan takes the number at the start of the text.
    EXPECT_EQ(X::findDoubleAttribute(m_root, L"Mixed"), 12.0);
    EXPECT_EQ(X::findIntegerAttribute(m_root, L"Mixed"), 12);
    // The scan for an integer stops at the decimal point, so 7.9 gives 7 and is not rounded to 8.
    EXPECT_EQ(X::findIntegerAttribute(m_root, L"IntReal"), 7);

    // Missing, or present but not starting with a number: "not found" alike.
    struct Case {
        const wchar_t* name;
        // True where the attribute exists, so that the text lookup succeeds although both number
        // lookups fail.
        bool asString;
    };
    // "name" differs from the existing "Name" by case alone and counts as missing.
    for (const Case& c :
         {Case{L"Missing", false}, Case{L"name", false}, Case{L"Text", true}, Case{L"Blank", true}}) {
        EXPECT_EQ(thrownMessage([&] { X::findDoubleAttribute(m_root, c.name); }), "not found") << c.name;
        EXPECT_EQ(thrownMessage([&] { X::findIntegerAttribute(m_root, c.name); }), "not found") << c.name;
        // thrownMessage gives "<no exception>" when the call returns normally, which lets one
        // comparison cover both outcomes.
        EXPECT_EQ(thrownMessage([&] { X::findStringAttribute(m_root, c.name); }),
                  c.asString ? "<no exception>" : "not found")
            << c.name;
    }
}

// Two styles of lookup are kept apart here: findChildElement throws when there is no such child,
// while getFirstChildElement and getNextChildElement return null, so that they can end a loop.
TEST_F(XmlHelperTest, ChildElements) {
    const TiXmlElement* first = X::getFirstChildElement(m_root, L"Point");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(X::findChildElement(m_root, L"Point"), first);
    EXPECT_TRUE(X::hasChildElement(m_root, L"Values"));

    // The walk over one kind skips the siblings of other names.
    std::vector<int> xs;
    // The step is given no name, only the current element, so the walk goes on with the name of p.
    // Values and Other lie between the points and are passed over, which yields 1, 2, 3 in
    // document order.
    for (const TiXmlElement* p = first; p != nullptr; p = X::getNextChildElement(p)) {
        xs.push_back(X::findIntegerAttribute(p, L"X"));
    }
    EXPECT_EQ(xs, (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(X::getFirstChildElement(m_root, L"Missing"), nullptr);
    // Element names are compared with case, like attribute names.
    EXPECT_EQ(X::getFirstChildElement(m_root, L"point"), nullptr);
    EXPECT_FALSE(X::hasChildElement(m_root, L"Missing"));
    EXPECT_EQ(thrownMessage([&] { X::findChildElement(m_root, L"Missing"); }), "not found");
    // A Point and an Other follow Values, but no second Values, so the walk ends at once.
    EXPECT_EQ(X::getNextChildElement(X::getFirstChildElement(m_root, L"Values")), nullptr);
}

// A null element behaves like one without attributes and children, so the result of one lookup can
// be passed to the next without a check in between. The throwing functions still throw "not found"
// and the others return null or false.
TEST(XmlHelper, NullElementHasNothing) {
    EXPECT_EQ(thrownMessage([] { X::findStringAttribute(nullptr, L"Name"); }), "not found");
    EXPECT_EQ(thrownMessage([] { X::findDoubleAttribute(nullptr, L"Name"); }), "not found");
    EXPECT_EQ(thrownMessage([] { X::findIntegerAttribute(nullptr, L"Name"); }), "not found");
    EXPECT_EQ(thrownMessage([] { X::findChildElement(nullptr, L"Name"); }), "not found");
    EXPECT_EQ(X::getFirstChildElement(nullptr, L"Name"), nullptr);
    EXPECT_EQ(X::getNextChildElement(nullptr), nullptr);
    EXPECT_FALSE(X::hasChildElement(nullptr, L"Name"));
}

TEST(XmlHelper, NarrowTextIsUtf8) {
    // ASCII one character for one character; other characters as UTF-8.
    EXPECT_EQ(X::w2c(L"SituationElement"), "SituationElement");
    EXPECT_EQ(X::c2w("SituationElement"), L"SituationElement");
    // The literal is split before the "d" because a \x escape takes as many hexadecimal digits as
    // follow; "\xBCd" would be read as one escape. The umlaut becomes two bytes and U+5317 three.
    EXPECT_EQ(X::w2c(L"S\u00fcd \u5317"), "S\xC3\xBC"
                                          "d \xE5\x8C\x97");
    EXPECT_EQ(X::c2w("S\xC3\xBC"
                     "d \xE5\x8C\x97"),
              L"S\u00fcd \u5317");
    // A byte that is not UTF-8 stands for itself.
    EXPECT_EQ(X::c2w("caf\xE9"), L"caf\u00e9");
    // Text written by w2c is proper UTF-8 (C3 A9 for this letter), so the fallback for single
    // bytes is not used on the way back.
    EXPECT_EQ(X::c2w(X::w2c(L"caf\u00e9")), L"caf\u00e9");
}

} // namespace
