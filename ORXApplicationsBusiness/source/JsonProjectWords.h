/*
 * Maps enumeration values to the words that stand for them in JSON project files, and back. Each
 * table function returns one list of value and word pairs, which the reader passes to valueOfWord
 * and the writer to wordOfValue. Because both directions use the same pairs, a word that was
 * written is read back as the same value. A value or word without an entry ends in an exception,
 * so a new enumerator needs a pair here before it can be saved or loaded.
 */
#pragma once

// The words of the model's enumerations in JSON project files, one table per enumeration, shared by
// the reader and the writer.

#include "ProjectTypes.h"

#include <JsonProjectConstants.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ORXApplicationsBusiness {
namespace detail {

template <class E> using WordTable = std::vector<std::pair<E, std::wstring>>;

// Throws std::runtime_error with the message when the word is none of the table's.
template <class E> E valueOfWord(const WordTable<E>& table, const std::wstring& word, const char* message) {
    // The first match wins and the comparison is exact, so a difference in case alone counts as an
    // unknown word.
    for (const std::pair<E, std::wstring>& entry : table) {
        if (entry.second == word) {
            return entry.first;
        }
    }
    throw std::runtime_error(message);
}

// Throws std::runtime_error with the message when the value has no word.
template <class E> const std::wstring& wordOfValue(const WordTable<E>& table, E value, const char* message) {
    // The result refers into the table and lives as long as it does. The tables below are static,
    // so their words can be held on to; a temporary table would leave the reference dangling.
    for (const std::pair<E, std::wstring>& entry : table) {
        if (entry.first == value) {
            return entry.second;
        }
    }
    throw std::runtime_error(message);
}

// Built on first use, after the data library has set up its constants.
inline const WordTable<HeadingType>& headingTypeWords() {
    using K = ORXApplicationsData::JsonProjectConstants;
    // The entries copy the constants' text, so a change to a constant after the first call would
    // not reach the table.
    static const WordTable<HeadingType> table = {{HeadingTypeTube, K::HEADING_TYPE_TUBE},
                                                 {HeadingTypeShaft, K::HEADING_TYPE_SHAFT}};
    return table;
}

inline const WordTable<HorizontalAlignmentType>& horizontalAlignmentWords() {
    using K = ORXApplicationsData::JsonProjectConstants;
    static const WordTable<HorizontalAlignmentType> table = {
        {HorizontalAlignmentStraight, K::HORAL_TYPE_STRAIGHT},
        {HorizontalAlignmentArc, K::HORAL_TYPE_ARC},
        {HorizontalAlignmentClothoid, K::HORAL_TYPE_CLOTHOID}};
    return table;
}

inline const WordTable<VerticalAlignmentType>& verticalAlignmentWords() {
    using K = ORXApplicationsData::JsonProjectConstants;
    static const WordTable<VerticalAlignmentType> table = {
        {VerticalAlignmentKink, K::VERAL_TYPE_KINK},
        {VerticalAlignmentArc, K::VERAL_TYPE_ARC},
        {VerticalAlignmentParabola, K::VERAL_TYPE_PARABOLA}};
    return table;
}

inline const WordTable<AxisCalculationMode>& calculationModeWords() {
    using K = ORXApplicationsData::JsonProjectConstants;
    // The file's word for the tilted mode is the tilting constant; StageCalculatorHelper treats
    // that same mode as its 3D mode.
    static const WordTable<AxisCalculationMode> table = {
        {AxisCalculationModeVertical, K::CS_PROFILE_TYPE_VERTICAL},
        {AxisCalculationModeTilted, K::CS_PROFILE_TYPE_TILTING}};
    return table;
}

inline const WordTable<TheoreticalProfileElementType>& profileElementWords() {
    using K = ORXApplicationsData::JsonProjectConstants;
    static const WordTable<TheoreticalProfileElementType> table = {
        {TheoreticalProfileElementStraight, K::THPROF_TYPE_STRAIGHT},
        {TheoreticalProfileElementArc, K::THPROF_TYPE_ARC}};
    return table;
}

inline const WordTable<TheoreticalSectionElementType>& sectionWords() {
    using K = ORXApplicationsData::JsonProjectConstants;
    static const WordTable<TheoreticalSectionElementType> table = {
        {TheoreticalSectionConstant, K::THSEC_TYPE_CONSTANT},
        {TheoreticalSectionInterpolated, K::THSEC_TYPE_INTERPOLATED}};
    return table;
}

inline const WordTable<TransverseSlopeElementType>& transverseSlopeWords() {
    using K = ORXApplicationsData::JsonProjectConstants;
    static const WordTable<TransverseSlopeElementType> table = {
        {TransverseSlopeConstant, K::TRSLOPE_TYPE_CONSTANT}, {TransverseSlopeLinear, K::TRSLOPE_TYPE_LINEAR}};
    return table;
}

} // namespace detail
} // namespace ORXApplicationsBusiness
