/*
 * Chooses numbered application texts by a small project context and returns them as labels.
 * setContext stores four mode numbers unchecked, and each text is looked up on request, so a new
 * context takes effect at the next call. Labels that depend on a mode go through byStationingMode
 * or byAxisMode, which first refuse a project source other than 0 and then pick one of two text
 * numbers through textOfMode. Refusals are thrown, so callers need a handler or a context known to
 * be valid.
 */
#include "ORX_LabelProvider.h"

#include "ORX_AppTexts.h"

#include "ConstructionStage.h"
#include "TheoreticalProfile.h"

#include <stdexcept>

namespace ORXApplications {

namespace {

const char* const c_szInvalidSource = "invalid project source";
const char* const c_szInvalidStationingMode = "invalid stationing mode";
const char* const c_szInvalidAxisMode = "invalid axis calculation mode";

// The text of a 0/1 mode; other modes throw the message.
StringC textOfMode(int mode, int mode0, int mode1, const char* message) {
    // Both modes are tested explicitly, so a value such as 2 or -1 reaches the throw instead of
    // silently getting the second text.
    if (mode == 0) {
        return getAppText(mode0);
    }
    if (mode == 1) {
        return getAppText(mode1);
    }
    throw std::runtime_error(message);
}

} // namespace

CLabelProvider::CLabelProvider()
    : m_nProjectSource(0), m_nHeadingType(0), m_nAxisCalculationMode(1), m_nStationingMode(0) {}

void CLabelProvider::setContext(int projectSource, int headingType, int axisCalculationMode,
                                int stationingMode) {
    // A mode outside 0 and 1 is accepted here and is noticed later, when a label that depends on
    // it is requested.
    m_nProjectSource = projectSource;
    m_nHeadingType = headingType;
    m_nAxisCalculationMode = axisCalculationMode;
    m_nStationingMode = stationingMode;
}

void CLabelProvider::requireProjectFile(const char* message) const {
    if (m_nProjectSource != 0) {
        throw std::runtime_error(message);
    }
}

StringC CLabelProvider::byStationingMode(int mode0, int mode1) const {
    // The source check throws the same message as a bad mode, so source 1 with the valid mode 0
    // also reports "invalid stationing mode".
    requireProjectFile(c_szInvalidStationingMode);
    return textOfMode(m_nStationingMode, mode0, mode1, c_szInvalidStationingMode);
}

StringC CLabelProvider::byAxisMode(int mode0, int mode1) const {
    requireProjectFile(c_szInvalidAxisMode);
    return textOfMode(m_nAxisCalculationMode, mode0, mode1, c_szInvalidAxisMode);
}

StringC CLabelProvider::stationingModeCaption() const {
    requireProjectFile(c_szInvalidSource);
    return getAppText(294);
}

StringC CLabelProvider::projectionModeCaption() const {
    requireProjectFile(c_szInvalidSource);
    return getAppText(295);
}

StringC CLabelProvider::stationing2dModeName() const {
    requireProjectFile(c_szInvalidSource);
    return getAppText(296);
}

StringC CLabelProvider::tunnelmeter3dModeName() const {
    requireProjectFile(c_szInvalidSource);
    return getAppText(297);
}

StringC CLabelProvider::alwaysVerticalModeName() const {
    requireProjectFile(c_szInvalidSource);
    return getAppText(306);
}

StringC CLabelProvider::tiltingModeName() const {
    requireProjectFile(c_szInvalidSource);
    return getAppText(307);
}

StringC CLabelProvider::stationingLabel() const {
    return byStationingMode(298, 302);
}

StringC CLabelProvider::currentStationingLabel() const {
    return byStationingMode(318, 319);
}

StringC CLabelProvider::startStationingLabel(bool stationing) const {
    // With the flag false, text 359 is returned and neither source nor mode is checked; with it
    // true, mode 0 gives text 299 and mode 1 gives 303.
    return stationing ? byStationingMode(299, 303) : getAppText(359);
}

StringC CLabelProvider::endStationingLabel(bool stationing) const {
    return stationing ? byStationingMode(300, 304) : getAppText(360);
}

StringC CLabelProvider::intervalLabel(bool stationing) const {
    return stationing ? byStationingMode(301, 305) : getAppText(361);
}

StringC CLabelProvider::offsetLabel() const {
    return byAxisMode(308, 310);
}

StringC CLabelProvider::heightLabel() const {
    return byAxisMode(309, 311);
}

StringC CLabelProvider::profileDistanceLabel() const {
    return byAxisMode(313, 314);
}

StringC CLabelProvider::jobOffsetLabel() const {
    return byAxisMode(320, 322);
}

StringC CLabelProvider::jobHeightLabel() const {
    return byAxisMode(321, 323);
}

StringC CLabelProvider::eastLabel() const {
    return getAppText(315);
}

StringC CLabelProvider::northLabel() const {
    return getAppText(316);
}

StringC CLabelProvider::elevationLabel() const {
    return getAppText(317);
}

StringC CLabelProvider::labelPrefix() const {
    return getAppText(312);
}

StringC CLabelProvider::standaloneJobTypeName(int jobType) const {
    struct JobTypeTexts {
        int first; // 0: the stationing label of the stationing mode
        int second;
    };
    // Indexed by job type 0 to 4. Type 3 joins texts 325 and 324; type 0 in stationing mode 1
    // joins 302 and 325.
    static const JobTypeTexts c_types[] = {{0, 325}, {0, 317}, {0, 324}, {325, 324}, {315, 316}};
    // Type 5 has one text and no dash, so it is answered before the table, which ends at index 4.
    if (jobType == 5) {
        return getAppText(355);
    }
    if (jobType < 0 || jobType > 4) {
        throw std::runtime_error("invalid standalone job type");
    }
    const JobTypeTexts& texts = c_types[jobType];
    // textOfMode is called directly, without the source check of byStationingMode, so the name is
    // also available for source 1. An invalid stationing mode still throws for types 0 to 2.
    const StringC first = texts.first == 0
                              ? textOfMode(m_nStationingMode, 298, 302, c_szInvalidStationingMode)
                              : getAppText(texts.first);
    // The temporary from getAppText lives until the end of this full expression, so its Data()
    // pointer stays valid while Format reads it.
    return StringC::Format(L"%s - %s", first.Data(), getAppText(texts.second).Data());
}

StringC CLabelProvider::constructionStageName(
    const boost::shared_ptr<const ORXApplicationsBusiness::ConstructionStage>& stage) const {
    // A null stage gives an empty name, so callers need not test the pointer first.
    return stage ? StringC(stage->name()) : StringC();
}

StringC CLabelProvider::theoreticalProfileName(
    const boost::shared_ptr<const ORXApplicationsBusiness::ConstructionStage>& stage,
    double stationing) const {
    if (!stage) {
        return StringC();
    }
    const auto profile = stage->theoreticalProfileAtHeadingStationing(stationing);
    return profile ? StringC(profile->name()) : StringC();
}

} // namespace ORXApplications
