/*
 * Carries a project file from text to a compared model. A test loads fixture text, alters it with
 * Edited and hands it to readText, which writes it to one fixed path and runs the importer on it,
 * so each call replaces the file of the call before. ExpectSameProject walks two models in step
 * from the sites down to the stages and leaves axes, profiles and stages to the functions in
 * detail. Counts are asserted before elements are indexed; a failed assertion leaves only the
 * function it stands in, so the caller goes on with the next part.
 */
#pragma once

// For the project-file tests: the JSON fixtures, text edits on them, a fresh data directory to write
// project files into, and a field-by-field comparison of two project models.

#include "ConstructionStage.h"
#include "JsonImportProject.h"
#include "ProjectModel.h"
#include "StringHelper.h"
#include "TheoreticalProfile.h"

#include "PlatformTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace business_test {

using namespace ORXApplicationsBusiness;

// The bytes of a fixture file of fixtures/json.
inline std::string JsonFixture(const std::string& name) {
    // Binary mode keeps the line ends and non-ASCII bytes as they are on disk. If the file cannot
    // be opened, the result is an empty string and no failure is raised here; it shows when Edited
    // misses its pattern or the importer returns nothing.
    std::ifstream in(std::string(ORX_BUSINESS_JSON_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The text with the first occurrence of `from` replaced (every one with `all`); a `from` that does not
// occur fails the test, so that an edit cannot silently miss.
inline std::string Edited(std::string text, const std::string& from, const std::string& to,
                          bool all = false) {
    std::size_t at = text.find(from);
    // An EXPECT, since an ASSERT can only stand in a function that returns void. After a miss the
    // loop is skipped and the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << "not in the text: " << from;
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // The search goes on behind the inserted text. A replacement that contains the pattern
        // itself, such as one that puts a comment before "sites", is therefore not replaced again.
        at = all ? text.find(from, at + to.size()) : std::string::npos;
    }
    return text;
}

// Fixture for tests that need project files on disk; dataPath and writeFile come from the platform
// test base.
class ProjectFileTest : public PLT::test::PlatformTest {
protected:
    // The device path of a file under the data directory.
    std::wstring devicePath(const std::string& relative) const {
        return StringHelper::toStdWString(dataPath(relative));
    }
    // Writes the text as a project file and reads it back.
    boost::shared_ptr<Project> readText(const std::string& text) const {
        // The path is the same on each call, so two projects read one after the other have equal
        // file names, which ExpectSameProject compares. The project is read completely before it
        // returns, so overwriting the file later does not touch it.
        writeFile("orx/project.qv7mm", text);
        return JsonImportProject().readProject(devicePath("orx/project.qv7mm"));
    }
};

// Every stored field of the two models is equal; transverse slopes within the tolerance (percent).
inline void ExpectSameProject(const Project& a, const Project& b, double slopeTolerance = 0.0);

namespace detail {

// Both axes have to exist, as the caller dereferences them. The static casts below are unchecked,
// so the assertion on isShaft must come first: it guarantees that both sides are of the same kind.
inline void ExpectSameAxis(const IAxis& a, const IAxis& b) {
    EXPECT_EQ(a.name(), b.name());
    ASSERT_EQ(a.isShaft(), b.isShaft());
    if (a.isShaft()) {
        const ShaftAlignment& s = *static_cast<const ShaftAxis&>(a).shaftAlignment();
        const ShaftAlignment& t = *static_cast<const ShaftAxis&>(b).shaftAlignment();
        EXPECT_EQ(s.startStationing(), t.startStationing());
        EXPECT_EQ(s.startEast(), t.startEast());
        EXPECT_EQ(s.startNorth(), t.startNorth());
        EXPECT_EQ(s.startHeight(), t.startHeight());
        EXPECT_EQ(s.endHeight(), t.endHeight());
        // The alignment lists below belong to tube axes only.
        return;
    }
    const TubeAxis& s = static_cast<const TubeAxis&>(a);
    const TubeAxis& t = static_cast<const TubeAxis&>(b);
    // The loop runs over the first list and indexes the second, so unequal lengths must end the
    // comparison here.
    ASSERT_EQ(s.horizontalAlignment().size(), t.horizontalAlignment().size());
    for (std::size_t i = 0; i < s.horizontalAlignment().size(); ++i) {
        const HorizontalAlignmentElement& e = *s.horizontalAlignment()[i];
        const HorizontalAlignmentElement& f = *t.horizontalAlignment()[i];
        EXPECT_EQ(e.type(), f.type());
        EXPECT_EQ(e.startStationing(), f.startStationing());
        EXPECT_EQ(e.startEast(), f.startEast());
        EXPECT_EQ(e.startNorth(), f.startNorth());
        EXPECT_EQ(e.startAzimuth(), f.startAzimuth());
        EXPECT_EQ(e.startRadius(), f.startRadius());
        EXPECT_EQ(e.endRadius(), f.endRadius());
        EXPECT_EQ(e.length(), f.length());
    }
    ASSERT_EQ(s.verticalAlignment().size(), t.verticalAlignment().size());
    for (std::size_t i = 0; i < s.verticalAlignment().size(); ++i) {
        const VerticalAlignmentElement& e = *s.verticalAlignment()[i];
        const VerticalAlignmentElement& f = *t.verticalAlignment()[i];
        EXPECT_EQ(e.type(), f.type());
        EXPECT_EQ(e.stationing(), f.stationing());
        EXPECT_EQ(e.height(), f.height());
        EXPECT_EQ(e.radius(), f.radius());
    }
}

// Compares content only. The caller checks the link back to the stage, because the two profiles
// rightly have different parents.
inline void ExpectSameProfile(const TheoreticalProfile& a, const TheoreticalProfile& b) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.id(), b.id());
    ASSERT_EQ(a.elements().size(), b.elements().size());
    for (std::size_t i = 0; i < a.elements().size(); ++i) {
        const TheoreticalProfileElement& e = *a.elements()[i];
        const TheoreticalProfileElement& f = *b.elements()[i];
        EXPECT_EQ(e.type(), f.type());
        EXPECT_EQ(e.startX(), f.startX());
        EXPECT_EQ(e.startY(), f.startY());
        EXPECT_EQ(e.endX(), f.endX());
        EXPECT_EQ(e.endY(), f.endY());
        EXPECT_EQ(e.radius(), f.radius());
    }
}

// Index of the profile in its stage's vector.
inline std::size_t ProfileIndex(const ConstructionStage& stage,
                                const boost::shared_ptr<TheoreticalProfile>& p) {
    // Looks for the same object, not for an equal id, so two profiles with one id still give
    // different indexes.
    for (std::size_t i = 0; i < stage.theoreticalProfiles().size(); ++i) {
        if (stage.theoreticalProfiles()[i] == p) {
            return i;
        }
    }
    // The size, one past the last index, stands for "not found".
    return stage.theoreticalProfiles().size();
}

inline void ExpectSameStage(const ConstructionStage& a, const ConstructionStage& b, double slopeTolerance) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.id(), b.id());
    EXPECT_EQ(a.calculationMode(), b.calculationMode()) << "stage " << StringHelper::toStdString(a.id());
    EXPECT_EQ(a.artifical(), b.artifical());
    ASSERT_EQ(a.theoreticalProfiles().size(), b.theoreticalProfiles().size());
    for (std::size_t i = 0; i < a.theoreticalProfiles().size(); ++i) {
        ExpectSameProfile(*a.theoreticalProfiles()[i], *b.theoreticalProfiles()[i]);
        // Only the second model's back links are checked: it is the one under test, the first is
        // the reference.
        EXPECT_EQ(&b.theoreticalProfiles()[i]->parentConstructionStage(), &b);
    }
    ASSERT_EQ(a.theoreticalSectionsDefinition().size(), b.theoreticalSectionsDefinition().size());
    for (std::size_t i = 0; i < a.theoreticalSectionsDefinition().size(); ++i) {
        const TheoreticalSectionElement& s = *a.theoreticalSectionsDefinition()[i];
        const TheoreticalSectionElement& t = *b.theoreticalSectionsDefinition()[i];
        EXPECT_EQ(s.type(), t.type());
        EXPECT_EQ(s.startStationing(), t.startStationing());
        EXPECT_EQ(s.endStationing(), t.endStationing());
        // The sections hold the stage's own profiles, at the same places.
        EXPECT_EQ(ProfileIndex(a, s.startProfile()), ProfileIndex(b, t.startProfile()));
        EXPECT_EQ(ProfileIndex(a, s.endProfile()), ProfileIndex(b, t.endProfile()));
        // Needed because two misses look equal. With two profiles in each stage, a foreign profile
        // on both sides would give 2 == 2 above; this check refuses it.
        EXPECT_LT(ProfileIndex(b, t.startProfile()), b.theoreticalProfiles().size());
    }
    ASSERT_EQ(a.transverseSlopeDefinition().size(), b.transverseSlopeDefinition().size());
    for (std::size_t i = 0; i < a.transverseSlopeDefinition().size(); ++i) {
        const TransverseSlopeElement& s = *a.transverseSlopeDefinition()[i];
        const TransverseSlopeElement& t = *b.transverseSlopeDefinition()[i];
        EXPECT_EQ(s.type(), t.type());
        EXPECT_EQ(s.startStationing(), t.startStationing());
        EXPECT_EQ(s.endStationing(), t.endStationing());
        // With the default tolerance of 0 this asks for equal values.
        EXPECT_NEAR(s.startValue(), t.startValue(), slopeTolerance);
        EXPECT_NEAR(s.endValue(), t.endValue(), slopeTolerance);
    }
}

} // namespace detail

// The default tolerance stands in the declaration above and must not be repeated here. The order
// of the arguments matters: the parent links are checked in the second project only.
inline void ExpectSameProject(const Project& a, const Project& b, double slopeTolerance) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.fileName(), b.fileName());
    EXPECT_EQ(a.projectSource(), b.projectSource());
    ASSERT_EQ(a.sites().size(), b.sites().size());
    for (std::size_t i = 0; i < a.sites().size(); ++i) {
        const Site& s = *a.sites()[i];
        const Site& t = *b.sites()[i];
        EXPECT_EQ(s.name(), t.name());
        EXPECT_EQ(s.id(), t.id());
        ASSERT_EQ(s.headings().size(), t.headings().size());
        for (std::size_t j = 0; j < s.headings().size(); ++j) {
            const Heading& g = *s.headings()[j];
            const Heading& h = *t.headings()[j];
            EXPECT_EQ(g.name(), h.name());
            EXPECT_EQ(g.id(), h.id());
            EXPECT_EQ(g.headingType(), h.headingType());
            detail::ExpectSameAxis(*g.axis(), *h.axis());
            ASSERT_EQ(g.constructionStages().size(), h.constructionStages().size());
            for (std::size_t k = 0; k < g.constructionStages().size(); ++k) {
                // Each stage must point to the heading of its own model, not to the one in the
                // first.
                EXPECT_EQ(&h.constructionStages()[k]->parentHeading(), &h);
                detail::ExpectSameStage(*g.constructionStages()[k], *h.constructionStages()[k],
                                        slopeTolerance);
            }
        }
    }
}

} // namespace business_test
