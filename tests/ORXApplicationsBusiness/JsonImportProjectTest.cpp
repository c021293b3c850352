// Reading JSON project files: the model a complete file gives, the forms the reader accepts, and the
// files it refuses with an empty project.

#include "JsonImportProject.h"

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace business_test;

// Slopes in percent come out of a tangent, so they are compared within this margin. Values taken
// straight from the file are compared exactly.
constexpr double kSlope = 1e-12; // percent

// The base class supplies the data directory, devicePath and readText, so these tests go through a
// real file on disk and not through a parser call on a string.
class JsonImport : public ProjectFileTest {
protected:
    // A refused file shows up as an empty pointer, so a caller has to assert on the result before
    // it dereferences it. The text lands at the fixed path of readText, which the file name check
    // below relies on.
    boost::shared_ptr<Project> readFixture() const { return readText(JsonFixture("full.json")); }
};

// The expected values are literals matched to full.json, so a change to that fixture needs a
// change here and in the tests that edit its text. The size checks are ASSERTs because the
// indexing after them would run past the vector if an element were missing; the field checks are
// EXPECTs, so one run lists all that differ.
TEST_F(JsonImport, ReadsEveryKeyOfTheFileIntoTheModel) {
    const boost::shared_ptr<Project> project = readFixture();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->name(), L"Nordr\u00f6hre");
    // The stored name is the text after the last backslash. This path has none, so the whole path
    // is expected.
    EXPECT_EQ(project->fileName(), devicePath("orx/project.qv7mm"));
    EXPECT_EQ(project->projectSource(), ProjectSourceJson);
    ASSERT_EQ(project->sites().size(), 2u);
    EXPECT_EQ(project->sites()[1]->name(), L"South portal");
    EXPECT_EQ(project->sites()[1]->id(), L"S2");
    // A site without headings is kept in its place and not dropped from the project.
    EXPECT_TRUE(project->sites()[1]->headings().empty());

    const Site& site = *project->sites()[0];
    EXPECT_EQ(site.name(), L"North portal");
    EXPECT_EQ(site.id(), L"S1");
    ASSERT_EQ(site.headings().size(), 2u);

    const Heading& tube = *site.headings()[0];
    EXPECT_EQ(tube.name(), L"Main tube");
    EXPECT_EQ(tube.id(), L"H1");
    EXPECT_EQ(tube.headingType(), HeadingTypeTube);
    // A reference cast throws std::bad_cast if the axis is of another class, so the test fails
    // here rather than reading foreign fields. The heading type checked above is a separate value
    // and would not prove the class.
    const TubeAxis& axis = dynamic_cast<const TubeAxis&>(*tube.axis());
    EXPECT_EQ(axis.name(), L"Axis 1");
    ASSERT_EQ(axis.horizontalAlignment().size(), 3u);
    const HorizontalAlignmentElement& clothoid = *axis.horizontalAlignment()[2];
    EXPECT_EQ(axis.horizontalAlignment()[0]->type(), HorizontalAlignmentStraight);
    EXPECT_EQ(axis.horizontalAlignment()[1]->type(), HorizontalAlignmentArc);
    EXPECT_EQ(axis.horizontalAlignment()[1]->startStationing(), 100.0); // written as an integer
    EXPECT_EQ(clothoid.type(), HorizontalAlignmentClothoid);
    EXPECT_EQ(clothoid.startStationing(), 150.0);
    // These coordinates fit an arc of radius 500 and length 50 that leaves (2000, 5100) due north:
    // 500 * (1 - cos 0.1) = 2.498 east and 500 * sin 0.1 = 49.917 north. They are compared
    // exactly, so no digit of the file's number may get lost in reading.
    EXPECT_EQ(clothoid.startEast(), 2002.4979173609872);
    EXPECT_EQ(clothoid.startNorth(), 5149.916708323414);
    EXPECT_EQ(clothoid.startAzimuth(), 0.1);
    EXPECT_EQ(clothoid.startRadius(), 500.0);
    EXPECT_EQ(clothoid.endRadius(), 0.0);
    EXPECT_EQ(clothoid.length(), 50.0);
    ASSERT_EQ(axis.verticalAlignment().size(), 4u);
    const VerticalAlignmentElement& parabola = *axis.verticalAlignment()[2];
    EXPECT_EQ(axis.verticalAlignment()[0]->type(), VerticalAlignmentKink);
    EXPECT_EQ(axis.verticalAlignment()[1]->type(), VerticalAlignmentArc);
    EXPECT_EQ(parabola.type(), VerticalAlignmentParabola);
    EXPECT_EQ(parabola.stationing(), 140.0);
    EXPECT_EQ(parabola.height(), 401.0);
    EXPECT_EQ(parabola.radius(), 2500.0);

    ASSERT_EQ(tube.constructionStages().size(), 2u);
    const ConstructionStage& calotte = *tube.constructionStages()[0];
    // Addresses are compared because the stage must refer to the very heading that holds it; an
    // equal copy would not do. The same holds for the profile and its stage below.
    EXPECT_EQ(&calotte.parentHeading(), &tube);
    EXPECT_FALSE(calotte.artifical());
    EXPECT_EQ(calotte.name(), L"Calotte");
    EXPECT_EQ(calotte.id(), L"CS1");
    EXPECT_EQ(calotte.calculationMode(), AxisCalculationModeTilted);
    EXPECT_EQ(tube.constructionStages()[1]->calculationMode(), AxisCalculationModeVertical);

    ASSERT_EQ(calotte.theoreticalProfiles().size(), 2u);
    const boost::shared_ptr<TheoreticalProfile> circle = calotte.theoreticalProfiles()[0];
    const boost::shared_ptr<TheoreticalProfile> box = calotte.theoreticalProfiles()[1];
    EXPECT_EQ(&circle->parentConstructionStage(), &calotte);
    EXPECT_EQ(circle->name(), L"Circle");
    EXPECT_EQ(circle->id(), L"P1");
    ASSERT_EQ(circle->elements().size(), 4u);
    // From (0, 6) to (3, 3) with radius 3 this is a quarter circle about (0, 3): both ends lie 3
    // away from that point.
    const TheoreticalProfileElement& arc = *circle->elements()[0];
    EXPECT_EQ(arc.type(), TheoreticalProfileElementArc);
    EXPECT_EQ(arc.startX(), 0.0);
    EXPECT_EQ(arc.startY(), 6.0);
    EXPECT_EQ(arc.endX(), 3.0);
    EXPECT_EQ(arc.endY(), 3.0);
    EXPECT_EQ(arc.radius(), 3.0);
    EXPECT_EQ(box->elements()[0]->type(), TheoreticalProfileElementStraight);

    // The "undefined" section is left out; the others hold the stage's own profiles.
    ASSERT_EQ(calotte.theoreticalSectionsDefinition().size(), 3u);
    const TheoreticalSectionElement& morph = *calotte.theoreticalSectionsDefinition()[1];
    EXPECT_EQ(calotte.theoreticalSectionsDefinition()[0]->type(), TheoreticalSectionConstant);
    EXPECT_EQ(morph.type(), TheoreticalSectionInterpolated);
    EXPECT_EQ(morph.startStationing(), 100.0);
    EXPECT_EQ(morph.endStationing(), 150.0);
    // Comparing shared pointers compares addresses. The file names profiles by id, and the reader
    // has to resolve each id to the object in the stage's own list, not to a second profile with
    // the same content.
    EXPECT_EQ(morph.startProfile(), circle);
    EXPECT_EQ(morph.endProfile(), box);

    // Radians in the file, percent in the model.
    ASSERT_EQ(calotte.transverseSlopeDefinition().size(), 2u);
    const TransverseSlopeElement& constant = *calotte.transverseSlopeDefinition()[0];
    const TransverseSlopeElement& linear = *calotte.transverseSlopeDefinition()[1];
    EXPECT_EQ(constant.type(), TransverseSlopeConstant);
    // An angle of 0.1 gives 100 * tan(0.1) = 10.0335 percent. A plain factor of 100 would give 10
    // and fail.
    EXPECT_NEAR(constant.startValue(), 10.033467208545055, kSlope);
    EXPECT_EQ(linear.type(), TransverseSlopeLinear);
    EXPECT_EQ(linear.startStationing(), 100.0);
    EXPECT_EQ(linear.endStationing(), 200.0);
    // Compared exactly, since the tangent of 0 is 0 without rounding.
    EXPECT_EQ(linear.startValue(), 0.0);
    // The sign survives the conversion: -0.05 in the file gives 100 * tan(-0.05) = -5.00417.
    EXPECT_NEAR(linear.endValue(), -5.004170837553879, kSlope);

    const Heading& shaft = *site.headings()[1];
    EXPECT_EQ(shaft.headingType(), HeadingTypeShaft);
    const ShaftAxis& shaftAxis = dynamic_cast<const ShaftAxis&>(*shaft.axis());
    EXPECT_EQ(shaftAxis.name(), L"Shaft axis");
    EXPECT_EQ(shaftAxis.shaftAlignment()->startStationing(), 0.0);
    EXPECT_EQ(shaftAxis.shaftAlignment()->startEast(), 2050.0);
    EXPECT_EQ(shaftAxis.shaftAlignment()->startNorth(), 5020.0);
    EXPECT_EQ(shaftAxis.shaftAlignment()->startHeight(), 450.0);
    EXPECT_EQ(shaftAxis.shaftAlignment()->endHeight(), 400.0);
    // A shaft stage has no "profileType" and tilts with the axis.
    ASSERT_EQ(shaft.constructionStages().size(), 1u);
    EXPECT_EQ(shaft.constructionStages()[0]->calculationMode(), AxisCalculationModeTilted);
}

// Each variant adds only bytes that carry no data, so the model must equal the one read from the
// unedited text.
TEST_F(JsonImport, AByteOrderMarkAndCommentsChangeNothing) {
    const std::string text = JsonFixture("full.json");
    const boost::shared_ptr<Project> plain = readText(text);
    ASSERT_TRUE(plain);
    // The mark stands before the first brace. The line comment needs its own line break, or it
    // would swallow the name that follows it. The block comments sit on both sides of a bracket,
    // between tokens.
    const std::vector<std::string> variants = {
        "\xEF\xBB\xBF" + text,
        Edited(text, "\"name\": \"Nordr", "// saved on the controller\n    \"name\": \"Nordr"),
        Edited(text, "\"sites\": [", "/* two sites */ \"sites\": [ /* north, then south */"),
    };
    for (const std::string& variant : variants) {
        const boost::shared_ptr<Project> project = readText(variant);
        ASSERT_TRUE(project) << variant.substr(0, 120);
        // The default tolerance of 0 is right even for slopes, because both models went through
        // the same conversion. The file names match as well, since readText writes each variant to
        // the same path.
        ExpectSameProject(*plain, *project);
    }
}

TEST_F(JsonImport, ShaftStagesIgnoreTheProfileTypeAndTilt) {
    // Whatever stands in a shaft stage's "profileType", it is not read.
    for (const std::string word : {"AlwaysVertical", "no word at all"}) {
        // The first word is one the fixture uses for a tube stage, the second is not a mode at
        // all. If the key were read, the first could change the mode and the second would refuse
        // the file.
        const std::string text = Edited(JsonFixture("full.json"), "\"id\": \"CS3\",",
                                        "\"id\": \"CS3\", \"profileType\": \"" + word + "\",");
        const boost::shared_ptr<Project> project = readText(text);
        ASSERT_TRUE(project) << word;
        EXPECT_EQ(project->sites()[0]->headings()[1]->constructionStages()[0]->calculationMode(),
                  AxisCalculationModeTilted);
    }
}

// The value itself is changed from 100 to 12, so the check cannot pass on a number left over from
// the unedited fixture.
TEST_F(JsonImport, IntegerNumbersReadAsReals) {
    const boost::shared_ptr<Project> project =
        readText(Edited(JsonFixture("full.json"), "\"stationing\": 100,", "\"stationing\": 12,"));
    ASSERT_TRUE(project);
    const TubeAxis& axis = dynamic_cast<const TubeAxis&>(*project->sites()[0]->headings()[0]->axis());
    EXPECT_EQ(axis.horizontalAlignment()[1]->startStationing(), 12.0);
}

TEST_F(JsonImport, SectionsTakeTheFirstOfTwoProfilesWithOneId) {
    // This renames the second profile only, which leaves two profiles with the id P1 and the
    // references to P2 still in place.
    std::string text = Edited(JsonFixture("full.json"), "\"id\": \"P2\"", "\"id\": \"P1\"");
    // The pattern starts in the middle of the key, so it matches "startprofile" and "endprofile"
    // alike. All matches have to change: a reference left at P2 would name an unknown profile, and
    // the whole file would be refused.
    text = Edited(text, "profile\": \"P2\"", "profile\": \"P1\"", true);
    const boost::shared_ptr<Project> project = readText(text);
    ASSERT_TRUE(project);
    const ConstructionStage& stage = *project->sites()[0]->headings()[0]->constructionStages()[0];
    ASSERT_EQ(stage.theoreticalProfiles().size(), 2u);
    for (const boost::shared_ptr<TheoreticalSectionElement>& section :
         stage.theoreticalSectionsDefinition()) {
        // Both profiles now carry the same id, so comparing ids would prove nothing; the address
        // tells the first from the second.
        EXPECT_EQ(section->startProfile(), stage.theoreticalProfiles()[0]);
        EXPECT_EQ(section->endProfile(), stage.theoreticalProfiles()[0]);
    }
}

TEST_F(JsonImport, TheFileNameIsTheTextAfterTheLastBackslash) {
    // Written directly and not through readText, because the path handed to the reader is what
    // varies here. The three paths below all lead to this one file.
    writeFile("orx/x/y.qv7mm", JsonFixture("full.json"));
    struct Case {
        std::wstring path;
        std::wstring fileName;
    };
    // In the second path the last backslash stands after ORX, so "x/y.qv7mm" remains. In the third
    // there is no backslash, so nothing is cut off.
    const std::vector<Case> cases = {
        {L"ORX\\x\\y.qv7mm", L"y.qv7mm"},
        {L"ORX\\x/y.qv7mm", L"x/y.qv7mm"}, // forward slashes stay
        {devicePath("orx/x/y.qv7mm"), devicePath("orx/x/y.qv7mm")},
    };
    for (const Case& c : cases) {
        // The reader is a temporary; the shared pointer it returns keeps the project alive after
        // it is gone.
        const boost::shared_ptr<Project> project = JsonImportProject().readProject(c.path);
        ASSERT_TRUE(project) << StringHelper::toStdString(c.path);
        EXPECT_EQ(project->fileName(), c.fileName);
    }
}

// Each edit of the complete file makes it one that cannot be a project.
TEST_F(JsonImport, AFileThatIsNoProjectReadsAsAnEmptyProjectWithoutAnException) {
    // The fixture holds the o-umlaut as the two UTF-8 bytes C3 B6. A lone F6 byte is not valid
    // UTF-8, and ED A0 80 would encode the surrogate U+D800, which UTF-8 does not allow. The
    // reader refuses such bytes even inside a comment.
    const std::string text = JsonFixture("full.json");
    struct Case {
        const char* what;
        std::string text;
    };
    // Each edit breaks one thing, and Edited fails the test if its pattern is missing, so a stale
    // pattern cannot pass as a refused file. The 600 brackets are closed again, which leaves depth
    // as the only fault. The 200000 open ones would exhaust the stack of a reader that recursed
    // without a limit. Keys and type words are case-sensitive. Versions have to be integers,
    // although real fields accept integers too.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"not UTF-8 in a text", Edited(text, "Nordr\xC3\xB6hre", "Nordr\xF6hre")},
        {"not UTF-8 in a comment", Edited(text, "\"sites\": [", "// Nordr\xF6hre\n\"sites\": [")},
        {"an encoded surrogate", Edited(text, "Nordr\xC3\xB6hre", "Nordr\xED\xA0\x80hre")},
        {"not JSON", "sites = north, south"},
        {"cut short", text.substr(0, text.size() / 2)},
        {"an array at the top", "[" + text + "]"},
        {"nested too deep",
         Edited(text, "\"sites\": [",
                "\"extra\": " + std::string(600, '[') + std::string(600, ']') + ",\n\"sites\": [")},
        {"nested far too deep", "{\"a\": " + std::string(200000, '[')},
        {"no sites", Edited(text, "\"sites\": [", "\"places\": [")},
        {"no site id", Edited(text, "\"id\": \"S1\"", "\"ident\": \"S1\"")},
        {"no heading name", Edited(text, "\"name\": \"Main tube\"", "\"title\": \"Main tube\"")},
        {"no axis", Edited(text, "\"axis\": {", "\"line\": {")},
        {"no straight length", Edited(text, "\"length\": 100.0", "\"len\": 100.0")},
        {"no vertical height", Edited(text, "\"height\": 401.0", "\"h\": 401.0")},
        {"no shaft end height", Edited(text, "\"endheight\"", "\"end\"")},
        {"no profile elements", Edited(text, "\"theoreticalprofileelements\"", "\"elements\"")},
        {"no section end profile", Edited(text, "\"endprofile\": \"P3\"", "\"end\": \"P3\"")},
        {"no slope end value", Edited(text, "\"endvalue\": -0.05", "\"end\": -0.05")},
        {"no transverse slopes", Edited(text, "\"transverseslope\": []", "\"slopes\": []")},
        {"a tube stage without profileType", Edited(text, "\"profileType\": \"AlwaysVertical\",", "")},
        {"a real version", Edited(text, "\"majorversion\": 1,", "\"majorversion\": 0.0,")},
        {"a text version", Edited(text, "\"minorversion\": 2,", "\"minorversion\": \"2\",")},
        {"a number as id", Edited(text, "\"id\": \"H1\"", "\"id\": 1")},
        {"a number as name", Edited(text, "\"name\": \"Nordr\xC3\xB6hre\"", "\"name\": 7")},
        {"a text as number", Edited(text, "\"startnorth\": 5000.0", "\"startnorth\": \"5000.0\"")},
        {"a number as site", Edited(text, "\"sites\": [", "\"sites\": [ 1, ")},
        {"a date with three fields", Edited(text, "2021-04-07T13:45:10", "2021-04-07")},
        {"a date with a word", Edited(text, "2021-04-07T13:45:10", "2021-April-07T13:45:10")},
        {"heading type", Edited(text, "\"type\": \"shaft\"", "\"type\": \"Shaft\"")},
        {"horizontal type", Edited(text, "\"type\": \"Clothoid\"", "\"type\": \"Spiral\"")},
        {"vertical type", Edited(text, "\"type\": \"Parabola\"", "\"type\": \"parabola\"")},
        {"calculation mode",
         Edited(text, "\"profileType\": \"AlwaysVertical\"", "\"profileType\": \"Vertical\"")},
        {"profile element type",
         Edited(text, "\"element_type\": \"straight\"", "\"element_type\": \"Straight\"")},
        {"section type", Edited(text, "\"type\": \"interpolated\"", "\"type\": \"morphed\"")},
        {"slope type", Edited(text, "\"type\": \"Linear\"", "\"type\": \"linear\"")},
        {"a profile of another stage", Edited(text, "\"startprofile\": \"P3\"", "\"startprofile\": \"P1\"")},
        {"an unknown profile", Edited(text, "\"endprofile\": \"P2\" }", "\"endprofile\": \"P9\" }")},
    };
    for (const Case& c : cases) {
        // Declared outside the macro so that the next check can see it. It starts empty, so if the
        // read throws, the exception alone is reported.
        boost::shared_ptr<Project> project;
        EXPECT_NO_THROW(project = readText(c.text)) << c.what;
        // Some faults lie deep in the file, such as an unknown profile in a section. What was read
        // before them must not be handed over either.
        EXPECT_FALSE(project) << c.what;
    }
    // Called directly, since readText would create a file first.
    EXPECT_FALSE(JsonImportProject().readProject(devicePath("orx/missing.qv7mm")));
    // The folder exists by now, because the loop above wrote its files into it.
    EXPECT_FALSE(JsonImportProject().readProject(devicePath("orx"))); // a folder
}

// However the file ends, the reader comes back with nothing rather than a part of the project.
TEST_F(JsonImport, EveryCutOffFileReadsAsAnEmptyProject) {
    const std::string text = JsonFixture("full.json");
    // The lengths run 0, 97, 194 and so on. The condition leaves off at least two bytes, so a file
    // ending in a brace and a line break still loses its brace; without that, the longest cut
    // could be a complete project. Adding on the left also avoids the wrap of size() - 1 for an
    // empty text.
    for (std::size_t length = 0; length + 1 < text.size(); length += 97) {
        EXPECT_FALSE(readText(text.substr(0, length))) << length;
    }
}

} // namespace
