// Writing JSON project files: what the reader gets back, the written text, and the projects and
// files the writer refuses.

#include "JsonExportProject.h"
#include "JsonImportProject.h"

#include "BusinessTestSupport.h"
#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace business_test;

// Writes projects with JsonExportProject and judges the result in three ways: by reading it back
// through JsonImportProject, by searching the raw text, and by checking that a refused project
// leaves the earlier file alone. The starting project is itself read from a JSON fixture, so these
// tests also depend on a working reader. Slopes are percentages in memory but angles in the file,
// which is why the comparison after a round trip allows this small tolerance.
constexpr double kSlope = 1e-12; // percent

class JsonExport : public ProjectFileTest {
protected:
    // Parses the file afresh on each call, so a test may change its project without affecting
    // later ones. A failed read is recorded here but doesn't stop the test, so callers assert the
    // pointer again before using it.
    boost::shared_ptr<Project> fixture() const {
        const boost::shared_ptr<Project> project = readText(JsonFixture("full.json"));
        EXPECT_TRUE(project);
        return project;
    }
    bool write(const boost::shared_ptr<Project>& project,
               const std::string& relative = "orx/out.qv7mm") const {
        return JsonExportProject().writeProject(devicePath(relative), project);
    }
};

// The keys of the object that begins at `at` (its own, not those of nested objects), in text order.
std::vector<std::string> KeysOfObjectAt(const std::string& text, std::size_t at) {
    std::vector<std::string> keys;
    int depth = 0;
    // The colon must follow the closing quote directly, which tells a key from a string value.
    // Only letters and underscores are accepted in a key.
    const std::regex key("^\"([a-z_A-Z]+)\":");
    // Keeps a nesting depth that is 1 directly inside the wanted object. For {"a": {"b": 1}, "c":
    // 2} the result is a and c, because b is met at depth 2. `at` has to point to the opening
    // brace.
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // Back at depth 0 the object has closed, and whatever follows belongs to something
            // else.
            if (--depth == 0) {
                break;
            }
        } else if (c == '"') {
            std::smatch match;
            // A window of 64 characters avoids copying the rest of the text at each quote. With
            // two quotes and the colon it leaves room for keys of up to 61 characters.
            const std::string rest = text.substr(i, 64);
            if (depth == 1 && std::regex_search(rest, match, key)) {
                keys.push_back(match[1]);
            }
            // Jumps over the whole string, so braces and brackets inside it don't change the
            // depth. The loop's own increment then steps off the closing quote.
            i = text.find('"', i + 1); // past the closing quote
        }
    }
    return keys;
}

TEST_F(JsonExport, WhatIsWrittenReadsBackAsTheSameProject) {
    const boost::shared_ptr<Project> project = fixture();
    ASSERT_TRUE(project);
    // A shaft stage comes back tilting, whatever its mode was.
    Heading& shaft = *project->sites()[0]->headings()[1];
    // Set to a mode that differs from the one expected after reading, so the check below can't
    // pass by accident.
    shaft.constructionStages()[0]->calculationMode(AxisCalculationModeVertical);

    ASSERT_TRUE(write(project));
    const boost::shared_ptr<Project> back = JsonImportProject().readProject(L"ORX\\out.qv7mm");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fileName(), L"out.qv7mm");
    EXPECT_EQ(back->sites()[0]->headings()[1]->constructionStages()[0]->calculationMode(),
              AxisCalculationModeTilted);

    // The reader takes the file name from the path, so it is bound to differ from the original's.
    // This and the shaft's mode are evened out before the full comparison.
    back->fileName(project->fileName());
    // `shaft` refers into `project`, so this changes the original and not the project read back.
    shaft.constructionStages()[0]->calculationMode(AxisCalculationModeTilted);
    ExpectSameProject(*project, *back, kSlope);
}

TEST_F(JsonExport, WritesTheFixedHeadAsUtf8WithKeysInAscendingOrder) {
    const boost::shared_ptr<Project> project = fixture();
    ASSERT_TRUE(project);
    // 10 % is written as atan(0.1).
    project->sites()[0]->headings()[0]->constructionStages()[0]->transverseSlopeDefinition(
        {Slope(TransverseSlopeConstant, 0.0, 100.0, 10.0, 10.0)});
    ASSERT_TRUE(write(project));
    const std::string text = readFile("orx/out.qv7mm");
    ASSERT_FALSE(text.empty());

    EXPECT_EQ(text[0], '{'); // no byte-order mark
    EXPECT_NE(text.find("\"name\": \"Nordr\xC3\xB6hre\""), std::string::npos);
    EXPECT_NE(text.find("\"applicationversion\": \"Korvex Tunnel\""), std::string::npos);
    EXPECT_NE(text.find("\"majorversion\": 0,"), std::string::npos);
    EXPECT_NE(text.find("\"minorversion\": 0,"), std::string::npos);
    // Month and day are zero, so this is a fixed text and no reading of the clock.
    EXPECT_NE(text.find("\"savingdatetime\": \"2000-00-00T00:00:00\""), std::string::npos);
    EXPECT_NE(text.find("\"startvalue\": 0.09966865249116204"), std::string::npos);
    // Searches the entire text, so a name or value containing two slashes would fail here as well.
    EXPECT_EQ(text.find("//"), std::string::npos);

    // Comparing whole lists fixes the order and also rules out missing or additional keys.
    EXPECT_EQ(KeysOfObjectAt(text, 0),
              (std::vector<std::string>{"applicationversion", "majorversion", "minorversion", "name",
                                        "savingdatetime", "sites"}));
    const std::size_t horizontal = text.find('{', text.find("\"horizontalalignment\""));
    EXPECT_EQ(KeysOfObjectAt(text, horizontal),
              (std::vector<std::string>{"endradius", "length", "startazimuth", "starteast", "startnorth",
                                        "startradius", "stationing", "type"}));
    // Every stage gets its profile type, the shaft's too.
    const std::size_t shaftStage =
        text.find('{', text.find("\"constructionstages\"", text.find("\"shaftalignment\"")));
    // The position comes from chained searches: first the shaft alignment, then the next list of
    // stages behind it, then the first brace in that list. This skips the stages of the tube
    // heading, which stand earlier in the text.
    EXPECT_EQ(KeysOfObjectAt(text, shaftStage),
              (std::vector<std::string>{"id", "name", "profileType", "theoreticalprofiles",
                                        "theoreticalsection", "transverseslope"}));
}

TEST_F(JsonExport, RefusesWhatItCannotWriteAndLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        std::function<void(Project&)> spoil;
    };
    // Each entry breaks one thing in an otherwise writable project. Enum values are cast from
    // numbers for which the writer has no word. 0xD800 on its own is half of a surrogate pair and
    // has no UTF-8 form.
    const std::vector<Case> cases = {
        {"a tube heading with a shaft axis",
         [](Project& p) { p.sites()[0]->headings()[0]->axis(boost::shared_ptr<IAxis>(new ShaftAxis())); }},
        {"a shaft heading with a tube axis",
         [](Project& p) { p.sites()[0]->headings()[1]->axis(boost::shared_ptr<IAxis>(new TubeAxis())); }},
        {"a heading without axis",
         [](Project& p) { p.sites()[0]->headings()[0]->axis(boost::shared_ptr<IAxis>()); }},
        {"a shaft axis without alignment",
         [](Project& p) { p.sites()[0]->headings()[1]->axis(boost::shared_ptr<IAxis>(new ShaftAxis())); }},
        {"a heading type without word",
         [](Project& p) { p.sites()[0]->headings()[0]->headingType(static_cast<HeadingType>(2)); }},
        {"a calculation mode without word",
         [](Project& p) {
             p.sites()[0]->headings()[0]->constructionStages()[0]->calculationMode(
                 static_cast<AxisCalculationMode>(5));
         }},
        {"a slope type without word",
         [](Project& p) {
             p.sites()[0]->headings()[0]->constructionStages()[0]->transverseSlopeDefinition(
                 {Slope(static_cast<TransverseSlopeElementType>(3), 0.0, 1.0, 0.0, 0.0)});
         }},
        {"a text that is no Unicode",
         [](Project& p) { p.name(std::wstring(1, static_cast<wchar_t>(0xD800))); }},
        {"an empty site", [](Project& p) { p.sites({boost::shared_ptr<Site>()}); }},
    };
    for (const Case& c : cases) {
        // Puts known content in place before each case. A writer that opened or truncated the file
        // before it had accepted the whole project would be caught by the comparison below.
        writeFile("orx/out.qv7mm", "kept");
        // Read anew for each case, so the damage from one doesn't carry over into the next.
        const boost::shared_ptr<Project> project = fixture();
        ASSERT_TRUE(project);
        c.spoil(*project);
        EXPECT_FALSE(write(project)) << c.what;
        EXPECT_EQ(readFile("orx/out.qv7mm"), "kept") << c.what;
    }

    // A null project is refused like a spoilt one, with the file from the last case still
    // untouched.
    EXPECT_FALSE(write(boost::shared_ptr<Project>()));
    EXPECT_EQ(readFile("orx/out.qv7mm"), "kept");
}

TEST_F(JsonExport, AFileThatCannotBeWrittenIsReportedAsAFailure) {
    const boost::shared_ptr<Project> project = fixture();
    ASSERT_TRUE(project);
    EXPECT_FALSE(write(project, "orx/missing/out.qv7mm"));
    // The writer must not create missing folders on its own.
    EXPECT_FALSE(fileExists("orx/missing"));
    EXPECT_FALSE(write(project, "orx")); // a folder
    // The same project goes through with a usable path, so the two failures above are due to the
    // paths and not to the project.
    EXPECT_TRUE(write(project, "orx/out.qv7mm"));
}

} // namespace
