// Reading the XML element records, and writing a situation record.

#include "DataTestSupport.h"

#include "OrxDataHelper.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace ORXApplicationsData;
using data_test::thrownMessage;

namespace {

using H = OrxDataHelper;

// One element parsed from text; the document lives as long as the fixture.
class Xml {
public:
    // The check is an EXPECT because the fatal ASSERT macros return from the function and cannot
    // be used in a constructor. After a parse error the test goes on, with the error text in its
    // output.
    explicit Xml(const char* text) {
        m_document.Parse(text);
        EXPECT_FALSE(m_document.Error()) << m_document.ErrorDesc();
    }
    // The pointer belongs to m_document, so it must not be kept longer than this object.
    const TiXmlElement* root() const { return m_document.RootElement(); }

private:
    TiXmlDocument m_document;
};

// Compares with exact equality and no tolerance, since the tests that write and read back demand
// the same doubles. The checks are non-fatal, so one run reports all fields that differ.
void expectSame(const OrxSituationElement& a, const OrxSituationElement& b) {
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.stationing, b.stationing);
    EXPECT_EQ(a.east, b.east);
    EXPECT_EQ(a.north, b.north);
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.parameter, b.parameter);
}

// Reads one complete element of each of the five record kinds. The numbers differ within a record,
// so a swapped pair of attributes, such as East and North, shows up.
TEST(XmlRecords, ReadEveryRecord) {
    // The temporary Xml lives until the end of the full expression, so its document still exists
    // while the reader runs. Storing root() of a temporary in a variable first would leave a
    // dangling pointer.
    const OrxSituationElement situation = H::situationElementFromXml(
        Xml(R"(<SituationElement Stationing="120.5" Type="Clothoid"><Point East="2600100.25" North="1200050.75"/>)"
            R"(<Values Radius="-300" Parameter="150"/></SituationElement>)")
            .root());
    // Fields in the order type, stationing, east, north, radius, parameter. The decimals are
    // binary fractions (.5, .25, .75), so exact comparison holds.
    expectSame(situation, {TSituationType::Clothoid, 120.5, 2600100.25, 1200050.75, -300.0, 150.0});

    const OrxLongProfElement longProf = H::longProfElementFromXml(
        Xml(R"(<LongProfElement Stationing="80" Type="SwissParabola"><Values Height="412.5" Radius="5000"/>)"
            R"(</LongProfElement>)")
            .root());
    EXPECT_EQ(longProf.type, TLongProfType::SwissParabola);
    EXPECT_EQ(longProf.stationing, 80.0);
    EXPECT_EQ(longProf.height, 412.5);
    EXPECT_EQ(longProf.radius, 5000.0);

    const OrxTransSlopeElement slope = H::transSlopeElementFromXml(
        Xml(R"(<TransSlopeElement Stationing="10"><Values Slope="-2.5"/></TransSlopeElement>)").root());
    EXPECT_EQ(slope.stationing, 10.0);
    EXPECT_EQ(slope.slope, -2.5);

    // This record has no Stationing; its attributes are spread over the element itself (Type,
    // Derole), Point (X, Y) and Values (Radius).
    const OrxThProfPoint point = H::thProfPointFromXml(
        Xml(R"(<ThProfPoint Type="Circle" Derole="3.5"><Point X="-4.25" Y="6"/><Values Radius="5.5"/></ThProfPoint>)")
            .root());
    EXPECT_EQ(point.type, TThProfType::Circle);
    EXPECT_EQ(point.derole, 3.5);
    EXPECT_EQ(point.x, -4.25);
    EXPECT_EQ(point.y, 6.0);
    EXPECT_EQ(point.radius, 5.5);

    const OrxThSectionElement section = H::thSectionElementFromXml(
        Xml(R"(<SectionElement Stationing="200"><Values ProfileID="P-1" Interpolated="Y"/></SectionElement>)")
            .root());
    EXPECT_EQ(section.stationing, 200.0);
    EXPECT_EQ(section.profileId, L"P-1");
    EXPECT_TRUE(section.interpolated);
}

// The flag is true for exactly "Y". Anything else reads as false without an error, including "Yes"
// and a "Y" after a blank.
TEST(XmlRecords, InterpolatedOnlyForCapitalY) {
    for (const auto& [word, interpolated] : std::vector<std::pair<std::string, bool>>{
             {"Y", true}, {"y", false}, {"Yes", false}, {"N", false}, {"", false}, {" Y", false}}) {
        const std::string text = R"(<SectionElement Stationing="0"><Values ProfileID="A" Interpolated=")" +
                                 word + R"("/></SectionElement>)";
        // The empty word still leaves the attribute present, so it gives false; leaving the
        // attribute out altogether throws "not found", as the next test shows.
        EXPECT_EQ(H::thSectionElementFromXml(Xml(text.c_str()).root()).interpolated, interpolated) << word;
    }
}

// Each reader throws "not found" for whatever is missing or not a number, and looks everything
// up before it converts the type word: a bad word with a missing attribute gives "not found".
TEST(XmlRecords, MissingOrUnscannableParts) {
    // Each of the first seven texts has one defect. The last has two, the word "Bad" and no North,
    // and so fixes the order of the steps: if the type were converted first, the message would be
    // the one for the type.
    const char* const situations[] = {
        R"(<S Stationing="1" Type="Line"><Point East="1" North="2"/></S>)",                       // no Values
        R"(<S Stationing="1" Type="Line"><Values Radius="0" Parameter="0"/></S>)",                // no Point
        R"(<S Stationing="1"><Point East="1" North="2"/><Values Radius="0" Parameter="0"/></S>)", // no Type
        R"(<S Stationing="x" Type="Line"><Point East="1" North="2"/><Values Radius="0" Parameter="0"/></S>)",
        R"(<S Stationing="1" Type="Line"><Point East="1" North="2"/><Values Parameter="0"/></S>)",
        R"(<S Stationing="1" Type="Line"><Point East="1" North="2"/><Values Radius="0"/></S>)",
        R"(<S Stationing="1" Type="Line"><Point North="2"/><Values Radius="0" Parameter="0"/></S>)",
        R"(<S Stationing="1" Type="Bad"><Point East="1"/><Values Radius="0" Parameter="0"/></S>)",
    };
    for (const char* text : situations) {
        // A named object here, because the lambda below uses the document in a later statement.
        const Xml xml(text);
        EXPECT_EQ(thrownMessage([&] { H::situationElementFromXml(xml.root()); }), "not found") << text;
    }
    // With all parts in place the wrong word itself is reported. The root is called S here and the
    // reader still gets as far as the type, so it does not insist on the element name.
    EXPECT_EQ(
        thrownMessage([] {
            H::situationElementFromXml(
                Xml(R"(<S Stationing="1" Type="line"><Point East="1" North="2"/><Values Radius="0" Parameter="0"/></S>)")
                    .root());
        }),
        "invalid situation type string");

    // One row for the readers of the four other records.
    struct Case {
        const char* text;
        // Returns void, so that readers with different record types fit one table; the result is
        // dropped because only the exception matters.
        std::function<void(const TiXmlElement*)> read;
        const char* message;
    };
    // The two types with a type word come in pairs: "Bad" with an attribute missing gives "not
    // found", and a complete element with an unknown word gives the message of its type.
    const Case cases[] = {
        {R"(<L Stationing="1" Type="Bad"><Values Height="1"/></L>)",
         [](const TiXmlElement* e) { H::longProfElementFromXml(e); }, "not found"},
        {R"(<L Stationing="1" Type="Kink"><Values Height="1" Radius="0"/></L>)",
         [](const TiXmlElement* e) { H::longProfElementFromXml(e); },
         "invalid longitudinal profile type string"},
        {R"(<T Stationing="1"><Values/></T>)", [](const TiXmlElement* e) { H::transSlopeElementFromXml(e); },
         "not found"},
        {R"(<T Stationing="1"/>)", [](const TiXmlElement* e) { H::transSlopeElementFromXml(e); },
         "not found"},
        {R"(<E Stationing="1"><Values ProfileID="A"/></E>)",
         [](const TiXmlElement* e) { H::thSectionElementFromXml(e); }, "not found"},
        {R"(<E><Values ProfileID="A" Interpolated="Y"/></E>)",
         [](const TiXmlElement* e) { H::thSectionElementFromXml(e); }, "not found"},
        {R"(<P Type="Bad" Derole="1"><Point X="1"/><Values Radius="0"/></P>)",
         [](const TiXmlElement* e) { H::thProfPointFromXml(e); }, "not found"},
        {R"(<P Type="Arc" Derole="1"><Point X="1" Y="2"/><Values Radius="0"/></P>)",
         [](const TiXmlElement* e) { H::thProfPointFromXml(e); },
         "invalid theoretical profile element type string"},
    };
    for (const Case& c : cases) {
        const Xml xml(c.text);
        EXPECT_EQ(thrownMessage([&] { c.read(xml.root()); }), c.message) << c.text;
    }
}

// Writes a record below a parent that already has a child, then reads it back with the reader
// tested above.
TEST(XmlRecords, AppendedSituationElementReadsBack) {
    TiXmlElement parent("Situation");
    // InsertEndChild stores a clone, so passing a temporary is fine.
    parent.InsertEndChild(TiXmlElement("First"));
    const OrxSituationElement record{
        TSituationType::Circle, 1234.5678, 2600000.123, 1200000.456, -350.0, 0.0};
    H::appendSituationElementToXml(&parent, record);

    // Taking the last child checks the position as well: an element put in front would leave
    // "First" here and fail the name check.
    const TiXmlElement* appended = parent.LastChild()->ToElement();
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->ValueStr(), "SituationElement");
    // The overload for std::string returns a pointer to the stored value, hence the dereference.
    EXPECT_EQ(*appended->Attribute(std::string("Type")), "Circle");
    expectSame(H::situationElementFromXml(appended), record);
}

// Guards the number format of the writer: doubles have to survive the way through text bit for
// bit, which in general takes 17 significant digits.
TEST(XmlRecords, AppendedSituationElementKeepsFullPrecision) {
    // Values that a shorter format would spoil. 0.1 + 0.2 is 0.30000000000000004 and would come
    // back as 0.3, 1e-300 needs an exponent because a fixed number of decimals would make it 0,
    // and the last value is the next double above 150, about 2.8e-14 away.
    const OrxSituationElement record{
        TSituationType::Clothoid,    0.1 + 0.2, 2600000.1234567891, 1.0 / 3.0, 1e-300,
        std::nextafter(150.0, 200.0)};
    TiXmlElement parent("Situation");
    H::appendSituationElementToXml(&parent, record);
    expectSame(H::situationElementFromXml(parent.FirstChildElement()), record);
}

TEST(XmlRecords, AppendRefusesATypeWithoutWord) {
    TiXmlElement parent("Situation");
    OrxSituationElement record;
    // 5 is the number without a word among the situation types, so the writer fails when it asks
    // for the text.
    record.type = static_cast<TSituationType::Type>(5);
    EXPECT_EQ(thrownMessage([&] { H::appendSituationElementToXml(&parent, record); }),
              "invalid situation type");
    // The failure must leave the parent as it was, without a half-filled element.
    EXPECT_EQ(parent.FirstChild(), nullptr);
    // A null parent is accepted silently; an exception from this call would fail the test.
    H::appendSituationElementToXml(nullptr, OrxSituationElement());

    // The other records are not written.
    H::appendLongProfElementToXml(&parent, OrxLongProfElement());
    H::appendTransSlopeElementToXml(&parent, OrxTransSlopeElement());
    H::appendThProfPointToXml(&parent, OrxThProfPoint());
    H::appendThSectionElementToXml(&parent, OrxThSectionElement());
    // Still empty after the four calls: these functions add no element and report no error, so a
    // caller gets no sign that nothing was stored.
    EXPECT_EQ(parent.FirstChild(), nullptr);
}

} // namespace
