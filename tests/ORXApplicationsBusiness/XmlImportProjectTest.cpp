// The XML project import: the model built from a file, and the refusals, each of which yields an
// empty pointer rather than an exception.

#include "BusinessFileTest.h"

#include "Axis.h"
#include "ConstructionStage.h"
#include "ProjectModel.h"
#include "XmlImportProject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ORXApplicationsBusiness;

// An absolute tolerance for azimuths in radians. It is used with EXPECT_NEAR because a relative
// comparison is of little use for an expected value of 0.
constexpr double kExact = 1e-12;

// Opened in binary mode so that the bytes arrive as stored: several replacements search for text
// that spans a "\n", and the encoding tests work on single bytes. A file that cannot be opened
// gives an empty text, on which replaced() then fails.
std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(ORX_BUSINESS_HELPERS_FIXTURES) + "/xml/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with the first occurrence of `from` replaced; fails the test when `from` is not there.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is changed, so a pattern has to be long enough to hit the intended
    // element. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value; on a miss the text goes back unchanged.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class XmlImportProjectTest : public business_test::BusinessFileTest {
protected:
    // Writes the text as orx/<name> and imports it through its device path (with backslashes).
    boost::shared_ptr<Project> import(const std::string& text, const std::string& name = "tube.xml") {
        // Written under a lower-case folder and read with an upper-case one and a backslash, so
        // each import also relies on the device path being mapped to the real file.
        writeFile("orx/" + name, text);
        return XmlImportProject().readProject(data() + L"ORX\\" + StringHelper::toStdWString(name));
    }

    // Returns a reference into the project, so the caller has to keep the project alive. at()
    // throws on an empty list instead of reading past its end; that there is no second site or
    // heading is checked in the first test.
    static const Heading& onlyHeading(const Project& project) {
        return *project.sites().at(0)->headings().at(0);
    }
};

TEST_F(XmlImportProjectTest, TubeFileGivesOneProjectSiteAndHeadingNamedAfterTheFile) {
    const boost::shared_ptr<Project> project = import(fixtureText("tube.xml"));
    ASSERT_TRUE(project);
    // The name comes from the Name attribute of the Project element and the id J-17 from its
    // JobID. Site and heading repeat both, while the file name is kept separately and without its
    // folder.
    EXPECT_EQ(project->name(), L"Nord Tunnel");
    EXPECT_EQ(project->fileName(), L"tube.xml");
    EXPECT_EQ(project->projectSource(), ProjectSourceXml);
    ASSERT_EQ(project->sites().size(), 1u);
    const Site& site = *project->sites()[0];
    EXPECT_EQ(site.name(), L"Nord Tunnel");
    EXPECT_EQ(site.id(), L"J-17");
    ASSERT_EQ(site.headings().size(), 1u);
    const Heading& heading = *site.headings()[0];
    EXPECT_EQ(heading.name(), L"Nord Tunnel");
    EXPECT_EQ(heading.id(), L"J-17");
    EXPECT_EQ(heading.headingType(), HeadingTypeTube);
    ASSERT_TRUE(heading.axis());
    EXPECT_FALSE(heading.axis()->isShaft());
    EXPECT_EQ(heading.axis()->name(), L"");
}

TEST_F(XmlImportProjectTest, SituationChainGivesOneElementPerPointAfterTheFirst) {
    const boost::shared_ptr<Project> project = import(fixtureText("tube.xml"));
    ASSERT_TRUE(project);
    // The cast gives null for a shaft axis, so the assertion after it also confirms the kind of
    // axis.
    const auto axis = boost::dynamic_pointer_cast<TubeAxis>(onlyHeading(*project).axis());
    ASSERT_TRUE(axis);
    const auto& elements = axis->horizontalAlignment();
    // The file has four situation points. The first only marks the beginning, and each later one
    // closes an element that starts at the point before it.
    ASSERT_EQ(elements.size(), 3u);

    constexpr double kPi = 3.141592653589793;
    struct Expected {
        HorizontalAlignmentType type;
        double startStationing;
        double startEast;
        double startNorth;
        double startRadius;
        double endRadius;
        double length;
    };
    // Straight and arc keep their end point's radius; the clothoid runs from the arc's radius into
    // its own. The straight runs 100 m north; the arc of R 100 from (1000, 2100) to (1100, 2200) is a
    // quarter circle, 50π long; the clothoid of A² = 20000 from R 100 to R 400 is 200 − 50 m long.
    const Expected expected[] = {
        {HorizontalAlignmentStraight, 0.0, 1000.0, 2000.0, 0.0, 0.0, 100.0},
        {HorizontalAlignmentArc, 100.0, 1000.0, 2100.0, 100.0, 100.0, 50.0 * kPi},
        {HorizontalAlignmentClothoid, 257.0796326794897, 1100.0, 2200.0, 100.0, 400.0, 150.0},
    };
    // An element starts at its predecessor's end: the clothoid's start stationing is 100 + 50π =
    // 257.0796..., the sum of the two lengths before it.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        const HorizontalAlignmentElement& e = *elements[i];
        EXPECT_EQ(e.type(), expected[i].type);
        EXPECT_DOUBLE_EQ(e.startRadius(), expected[i].startRadius);
        EXPECT_DOUBLE_EQ(e.endRadius(), expected[i].endRadius);
        EXPECT_DOUBLE_EQ(e.startStationing(), expected[i].startStationing);
        EXPECT_DOUBLE_EQ(e.startEast(), expected[i].startEast);
        EXPECT_DOUBLE_EQ(e.startNorth(), expected[i].startNorth);
        // Lengths get an absolute tolerance of 1e-9, wider than that of the fields above.
        EXPECT_NEAR(e.length(), expected[i].length, 1e-9);
    }
    // Both the straight and the arc set out due north (the arc's azimuth folded to 2π).
    EXPECT_NEAR(elements[0]->startAzimuth(), 0.0, kExact);
    // 2π and 0 are the same direction but not the same number, so code that compares azimuths of
    // neighbouring elements has to allow for a full turn.
    EXPECT_NEAR(elements[1]->startAzimuth(), 2.0 * kPi, kExact);

    const auto& vertical = axis->verticalAlignment();
    ASSERT_EQ(vertical.size(), 3u);
    EXPECT_EQ(vertical[0]->type(), VerticalAlignmentKink);
    EXPECT_EQ(vertical[1]->type(), VerticalAlignmentArc);
    // The middle element carries its own point's stationing, height and radius, unlike the
    // horizontal elements, which start at the preceding point.
    EXPECT_DOUBLE_EQ(vertical[1]->stationing(), 150.0);
    EXPECT_DOUBLE_EQ(vertical[1]->height(), 403.0);
    EXPECT_DOUBLE_EQ(vertical[1]->radius(), 5000.0);
}

TEST_F(XmlImportProjectTest, StagesAreTheTwoSectionListsThenOnePerProfileAllVertical) {
    const boost::shared_ptr<Project> project = import(fixtureText("tube.xml"));
    ASSERT_TRUE(project);
    const Heading& heading = onlyHeading(*project);
    const auto& stages = heading.constructionStages();
    // Two stages for the section lists and one for each of the two profiles. Their order matters,
    // because other tests reach a stage by its index.
    ASSERT_EQ(stages.size(), 4u);
    const std::vector<std::wstring> ids{L"-9999", L"-9998", L"P1", L"P2"};
    const std::vector<std::wstring> names{L"-9999", L"-9998", L"Round", L"Box"};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stages[i]->id(), ids[i]);
        EXPECT_EQ(stages[i]->name(), names[i]);
        EXPECT_EQ(stages[i]->calculationMode(), AxisCalculationModeVertical);
        EXPECT_FALSE(stages[i]->artifical());
        // Addresses are compared, so the parent must be this very heading and not an equal copy.
        EXPECT_EQ(&stages[i]->parentHeading(), &heading);
        // Every stage shares the one list of slope elements.
        EXPECT_EQ(stages[i]->transverseSlopeDefinition(), stages[0]->transverseSlopeDefinition());
    }

    // Both list stages hold every profile, shared with the single-profile stages.
    const auto& profiles = stages[0]->theoreticalProfiles();
    ASSERT_EQ(profiles.size(), 2u);
    // Shared pointers compare by address, so equality means the same profile objects and not
    // merely equal contents.
    EXPECT_EQ(stages[1]->theoreticalProfiles(), profiles);
    EXPECT_EQ(stages[2]->theoreticalProfiles(),
              std::vector<boost::shared_ptr<TheoreticalProfile>>{profiles[0]});
    EXPECT_EQ(stages[3]->theoreticalProfiles(),
              std::vector<boost::shared_ptr<TheoreticalProfile>>{profiles[1]});
    for (const auto& profile : profiles) {
        // A profile has a single parent although three stages hold it. That parent is the first
        // stage, so code that goes from a profile to its stage arrives there even when it started
        // from a single-profile stage.
        EXPECT_EQ(&profile->parentConstructionStage(), stages[0].get())
            << "the parent lives with the heading";
    }

    // A single-profile stage: that profile, constant over the axis's defined range.
    const double rangeStart = heading.axis()->definedRangeStart();
    const double rangeEnd = heading.axis()->definedRangeEnd();
    EXPECT_LT(rangeStart, rangeEnd);
    // Stages 2 and 3 belong to profiles 0 and 1, hence the index i - 2. Start and end profile are
    // the same object, as fits a constant section.
    for (std::size_t i = 2; i < 4; ++i) {
        const auto& sections = stages[i]->theoreticalSectionsDefinition();
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_EQ(sections[0]->type(), TheoreticalSectionConstant);
        EXPECT_DOUBLE_EQ(sections[0]->startStationing(), rangeStart);
        EXPECT_DOUBLE_EQ(sections[0]->endStationing(), rangeEnd);
        EXPECT_EQ(sections[0]->startProfile(), profiles[i - 2]);
        EXPECT_EQ(sections[0]->endProfile(), profiles[i - 2]);
    }
    // The second list has a single section in this file, and it begins with profile P2, so the two
    // lists cannot be mistaken for each other.
    const auto& second = stages[1]->theoreticalSectionsDefinition();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->startProfile(), profiles[1]);
    EXPECT_DOUBLE_EQ(second[0]->endStationing(), 307.0);
}

TEST_F(XmlImportProjectTest, SectionTakesItsInterpolationFromItsEndPoint) {
    const boost::shared_ptr<Project> project = import(fixtureText("tube.xml"));
    ASSERT_TRUE(project);
    const auto& stage = *onlyHeading(*project).constructionStages()[0];
    const auto& profiles = stage.theoreticalProfiles();
    const auto& sections = stage.theoreticalSectionsDefinition();
    // Three points give two sections. The first ends at the point marked "N" and is constant; the
    // second ends at a "Y" and is interpolated. Taking the flag from the start point would swap
    // the two types.
    ASSERT_EQ(sections.size(), 2u); // points "Y", "N", "Y"
    EXPECT_EQ(sections[0]->type(), TheoreticalSectionConstant);
    EXPECT_DOUBLE_EQ(sections[0]->startStationing(), 0.0);
    EXPECT_DOUBLE_EQ(sections[0]->endStationing(), 100.0);
    EXPECT_EQ(sections[0]->startProfile(), profiles[0]);
    EXPECT_EQ(sections[1]->type(), TheoreticalSectionInterpolated);
    EXPECT_EQ(sections[1]->startProfile(), profiles[0]);
    EXPECT_EQ(sections[1]->endProfile(), profiles[1]);
    // The stage answers with the stored profile inside the constant section.
    EXPECT_EQ(stage.theoreticalProfileAtHeadingStationing(50.0), profiles[0]);
}

TEST_F(XmlImportProjectTest, ProfileElementsRunFromPointToPointWithTheEndPointsTypeAndRadius) {
    const boost::shared_ptr<Project> project = import(fixtureText("tube.xml"));
    ASSERT_TRUE(project);
    const auto& round = *onlyHeading(*project).constructionStages()[0]->theoreticalProfiles()[0];
    EXPECT_EQ(round.name(), L"Round");
    EXPECT_EQ(round.id(), L"P1");
    const auto& elements = round.elements();
    // The outline closes on itself: out from x = -3 to 3 and back to -3, so the end of the last
    // element is the start of the first.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->type(), TheoreticalProfileElementArc);
    EXPECT_DOUBLE_EQ(elements[0]->startX(), -3.0);
    EXPECT_DOUBLE_EQ(elements[0]->endX(), 3.0);
    // With a radius of 3 and ends 6 apart, the arc is a half circle over the straight that closes
    // it.
    EXPECT_DOUBLE_EQ(elements[0]->radius(), 3.0);
    EXPECT_EQ(elements[1]->type(), TheoreticalProfileElementStraight);
    EXPECT_DOUBLE_EQ(elements[1]->startX(), 3.0);
    EXPECT_DOUBLE_EQ(elements[1]->endX(), -3.0);
    EXPECT_DOUBLE_EQ(elements[1]->endY(), 0.0);
}

TEST_F(XmlImportProjectTest, SlopePointsGiveLinearRunsInPercentUnchanged) {
    const std::string tube = fixtureText("tube.xml");
    const boost::shared_ptr<Project> three = import(tube);
    ASSERT_TRUE(three);
    const auto& slopes = onlyHeading(*three).constructionStages()[0]->transverseSlopeDefinition();
    // Three points at 0, 150 and 307 give two runs. The value 3.0 of the middle point is both the
    // end of the first and the start of the second.
    ASSERT_EQ(slopes.size(), 2u);
    EXPECT_EQ(slopes[0]->type(), TransverseSlopeLinear);
    EXPECT_DOUBLE_EQ(slopes[0]->startStationing(), 0.0);
    EXPECT_DOUBLE_EQ(slopes[0]->endStationing(), 150.0);
    // A slope of 2.5 stays 2.5 and is not turned into the ratio 0.025, so users of this value have
    // to treat it as a percentage.
    EXPECT_DOUBLE_EQ(slopes[0]->startValue(), 2.5);
    EXPECT_DOUBLE_EQ(slopes[0]->endValue(), 3.0);
    EXPECT_EQ(slopes[1]->type(), TransverseSlopeLinear);
    EXPECT_DOUBLE_EQ(slopes[1]->startValue(), 3.0);
    EXPECT_DOUBLE_EQ(slopes[1]->endValue(), -1.0);

    // One point alone gives no slope element.
    const boost::shared_ptr<Project> one = import(replaced(tube,
                                                           "    <TransSlopeElement Stationing=\"150.0\">\n"
                                                           "      <Values Slope=\"3.0\"/>\n"
                                                           "    </TransSlopeElement>\n"
                                                           "    <TransSlopeElement Stationing=\"307.0\">\n"
                                                           "      <Values Slope=\"-1.0\"/>\n"
                                                           "    </TransSlopeElement>\n",
                                                           ""));
    ASSERT_TRUE(one);
    EXPECT_TRUE(onlyHeading(*one).constructionStages()[0]->transverseSlopeDefinition().empty());
}

TEST_F(XmlImportProjectTest, NumElementsOneGivesAShaftFromTheFirstPointOtherValuesATube) {
    const boost::shared_ptr<Project> project = import(fixtureText("shaft.xml"), "shaft.xml");
    ASSERT_TRUE(project) << "only the first situation point of a shaft is read";
    const Heading& heading = onlyHeading(*project);
    EXPECT_EQ(heading.headingType(), HeadingTypeShaft);
    // The cast tells a real shaft axis from a tube axis that merely sits in a heading of type
    // shaft.
    const auto axis = boost::dynamic_pointer_cast<ShaftAxis>(heading.axis());
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->name(), L"");
    const ShaftAlignment& shaft = *axis->shaftAlignment();
    EXPECT_DOUBLE_EQ(shaft.startStationing(), 12.5);
    EXPECT_DOUBLE_EQ(shaft.startEast(), 601000.25);
    EXPECT_DOUBLE_EQ(shaft.startNorth(), 5201000.75);
    // The two heights lie symmetrically about zero, 20000 apart.
    EXPECT_DOUBLE_EQ(shaft.startHeight(), -10000.0);
    EXPECT_DOUBLE_EQ(shaft.endHeight(), 10000.0);
    const auto& stages = heading.constructionStages();
    // Three fits the pattern of the tube: one stage for each of the two section lists and one for
    // a single profile.
    ASSERT_EQ(stages.size(), 3u);
    for (const auto& stage : stages) {
        EXPECT_EQ(stage->calculationMode(), AxisCalculationModeVertical);
        EXPECT_TRUE(stage->transverseSlopeDefinition().empty()) << "one slope point gives no element";
    }

    const std::string tube = fixtureText("tube.xml");
    // Only the value 1 selects a shaft. The file still holds four points while it claims 0, 2 or
    // -1, and the import succeeds, so the number is not checked against the points actually
    // present.
    for (const char* count : {"0", "2", "-1"}) {
        SCOPED_TRACE(count);
        const boost::shared_ptr<Project> p =
            import(replaced(tube, "NumElements=\"4\"", std::string("NumElements=\"") + count + "\""));
        ASSERT_TRUE(p);
        EXPECT_EQ(onlyHeading(*p).headingType(), HeadingTypeTube);
        EXPECT_FALSE(onlyHeading(*p).axis()->isShaft());
    }
}

TEST_F(XmlImportProjectTest, LongitudinalWordsMapToTheVerticalElementTypes) {
    const std::string tube = fixtureText("tube.xml");
    const struct {
        // These are the words of the longitudinal profile. "Line" gives a kink and not a straight,
        // and "Circle" is replaced by itself to cover the unchanged file.
        const char* word;
        VerticalAlignmentType type;
    } cases[] = {{"Line", VerticalAlignmentKink},
                 {"Circle", VerticalAlignmentArc},
                 {"SwissParabola", VerticalAlignmentParabola}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const boost::shared_ptr<Project> p =
            import(replaced(tube, "<LongProfElement Type=\"Circle\"",
                            std::string("<LongProfElement Type=\"") + c.word + "\""));
        ASSERT_TRUE(p);
        const auto axis = boost::dynamic_pointer_cast<TubeAxis>(onlyHeading(*p).axis());
        // Index 1 is the element the replacement changed, since the first LongProfElement of type
        // Circle is the second point of the profile.
        EXPECT_EQ(axis->verticalAlignment()[1]->type(), c.type);
    }
}

TEST_F(XmlImportProjectTest, EveryRefusalGivesAnEmptyPointer) {
    const std::string tube = fixtureText("tube.xml");
    // Each case changes one thing in a file that otherwise imports, so a refusal can be put down
    // to that change. Patterns such as the ones ending in "<Values Radius" run over a line break
    // to single out a situation point, since other lists use the same words and stationings.
    const struct {
        const char* what;
        const char* from;
        const char* to;
    } cases[] = {
        {"a cubic parabola after the first point", "Type=\"Clothoid\"", "Type=\"CubicParabola\""},
        {"an open element after the first point", "Type=\"Clothoid\"", "Type=\"Open\""},
        {"an unknown situation word", "Type=\"Circle\" Stationing=\"257", "Type=\"Spiral\" Stationing=\"257"},
        {"an unknown first situation word", "Type=\"BeginPoint\" Stationing=\"0.0\">\n      <Values Radius",
         "Type=\"Begin\" Stationing=\"0.0\">\n      <Values Radius"},
        {"an unknown longitudinal word", "<LongProfElement Type=\"Circle\"", "<LongProfElement Type=\"Arc\""},
        {"an unknown profile point word", "<ThProfPoint Type=\"Circle\"", "<ThProfPoint Type=\"Arc\""},
        {"a heading without definition", "<Definition Stationing=\"307.0\" Tunnelmeter=\"12.5\"/>", ""},
        {"a definition without tunnel metre", "Tunnelmeter=\"12.5\"", ""},
        {"a heading without sight direction", "SightDirection=\"Against\"", ""},
        {"a section naming no profile", "<Values ProfileID=\"P2\" Interpolated=\"N\"/>",
         "<Values ProfileID=\"P9\" Interpolated=\"N\"/>"},
        {"a stationing that does not scan", "Stationing=\"100.0\">\n      <Values Radius",
         "Stationing=\"abc\">\n      <Values Radius"},
        {"a number of elements that does not scan", "NumElements=\"4\"", "NumElements=\"four\""},
        {"no number of elements", "NumElements=\"4\"", ""},
        {"a point without east", "East=\"1100.0\"", ""},
        {"no longitudinal profile", "<LongitudinalProfile>", "<LongitudinalProfil>"},
        {"no second section list", "<TheoreticalSections2>", "<TheoreticalSectionsB>"},
        {"profiles without active element", "<TheoreticalProfiles ActiveElement=\"P1\">",
         "<TheoreticalProfiles>"},
        {"headings without active element", "<TunnelHeadings ActiveElement=\"H1\">", "<TunnelHeadings>"},
        {"a profile without id", " ProfileID=\"P2\">", ">"},
        {"a project without name", " Name=\"Nord Tunnel\"", ""},
        {"a project without job id", " JobID=\"J-17\"", ""},
        {"a document without project", "<Project Name", "<Projekt Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = replaced(tube, c.from, c.to);
        // rfind with position 0 tests whether the text starts with the prefix. Where an opening
        // tag is renamed, its closing tag has to follow; otherwise the file would be refused as
        // malformed XML and the missing element would never be tested.
        if (std::string(c.to).rfind("<Projekt", 0) == 0) {
            text = replaced(text, "</Project>", "</Projekt>");
        } else if (std::string(c.to) == "<LongitudinalProfil>") {
            text = replaced(text, "</LongitudinalProfile>", "</LongitudinalProfil>");
        } else if (std::string(c.to) == "<TheoreticalSectionsB>") {
            text = replaced(text, "</TheoreticalSections2>", "</TheoreticalSectionsB>");
        }
        boost::shared_ptr<Project> project;
        // The variable is declared outside and assigned inside the macro, so one statement checks
        // that nothing is thrown and the result can still be examined afterwards.
        EXPECT_NO_THROW(project = import(text));
        EXPECT_FALSE(project);
    }
}

TEST_F(XmlImportProjectTest, UnreadableFilesGiveAnEmptyPointer) {
    // Three ways to fail before a model can be built: content that is not proper XML, no content,
    // and no file. The missing one is deliberately not written here.
    writeFile("orx/broken.xml", fixtureText("broken.xml"));
    writeFile("orx/empty.xml", "");
    // One reader serves all these calls, so a failed read must not keep it from handling the next
    // path.
    XmlImportProject reader;
    for (const wchar_t* name : {L"broken.xml", L"empty.xml", L"missing.xml"}) {
        SCOPED_TRACE(StringHelper::toStdString(std::wstring(name)));
        boost::shared_ptr<Project> project;
        EXPECT_NO_THROW(project = reader.readProject(data() + L"ORX\\" + name));
        EXPECT_FALSE(project);
    }
    EXPECT_FALSE(reader.readProject(L""));
    EXPECT_FALSE(reader.readProject(L"..\\..\\outside.xml")) << "a path out of the data directory";
}

// The fixture with `levels` nested elements of a kind the import does not read inside its project.
std::string nested(const std::string& tube, std::size_t levels) {
    std::string open;
    std::string close;
    for (std::size_t i = 0; i < levels; ++i) {
        open += "<Deep a=\"1\">";
        close += "</Deep>";
    }
    // Opening and closing tags are added in equal number, so the text stays well-formed and depth
    // alone can be the reason for a refusal. They go in just before the project's end tag, where
    // the deeper elements are ignored by the import.
    return replaced(tube, "</Project>", open + close + "</Project>");
}

TEST_F(XmlImportProjectTest, TextsTheParserCannotReadSafelyGiveAnEmptyPointerBeforeTheyAreParsed) {
    const std::string tube = fixtureText("tube.xml");
    // The single byte E9 would announce a three-byte character in UTF-8, but a plain "l" follows.
    // E2 82 and C3 are beginnings whose remaining bytes are missing. The text with the NUL is
    // given its length of 11, because a string built from the bare literal would end after "Nord".
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"elements nested a hundred thousand deep", nested(tube, 100000)},
        {"elements nested deeper than the JSON reader allows", nested(tube, 600)},
        {"a byte that is no UTF-8", replaced(tube, "Nord Tunnel", "Nord Tunn\xE9l")},
        {"a character cut off at the end", tube + "<!-- \xE2\x82"},
        {"a character cut off at the end of an open tag",
         tube.substr(0, tube.rfind("</Project>")) + "<P\xC3"},
        {"a NUL byte", replaced(tube, "Nord Tunnel", std::string("Nord\0Tunnel", 11))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boost::shared_ptr<Project> project;
        // The hundred-thousand-level case could exhaust the stack of a recursive parser, and that
        // is no exception EXPECT_NO_THROW could catch; such texts have to be turned away before
        // parsing.
        EXPECT_NO_THROW(project = import(c.text));
        EXPECT_FALSE(project);
    }
    // Nesting within the limit, and text in other scripts, are read.
    const boost::shared_ptr<Project> deep = import(nested(tube, 500));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->name(), L"Nord Tunnel");
    // The bytes are an en dash and a "ü", both complete UTF-8 characters. The literal is split
    // before the "d" because d is a hexadecimal digit and would otherwise be read as part of the
    // escape \xBC.
    EXPECT_TRUE(import(replaced(tube, "Nord Tunnel",
                                "Nord Tunnel \xE2\x80\x93 S\xC3\xBC"
                                "d")));
}

} // namespace
