/*
 * Maps typed getters and setters onto named attributes of a generic database result. A setter
 * wraps its value in a variant and writes it under a key; the matching getter reads that key,
 * converts what it finds and falls back to a fixed value when nothing usable is there. The
 * accessors declare no value fields here, so the key text is what ties a getter to its setter. A
 * writable result has to be attached before a setter or initDefaults is called, and initDefaults
 * belongs before the individual setters because it overwrites their fields.
 */
#include "QuilletResultsDbAccessors.h"

#include "HalAssert.h"
#include "OdmVariant.h"

#include <cmath>
#include <limits>

ORX_DBACCESS_NAMESPACE_BEGIN

namespace {

// Passed to HAL_Assert as the place of the report, together with the number from the constructor.
const char* const kSource = "QuilletResultsDbAccessors";

// Accessors are made on a null result and attached afterwards; one made on a result is reported.
void checkMadeEmpty(const ODM::DbGenericResultAccessorC& accessor, int line) {
    // The base class already holds the pointer when this runs, and the check itself neither
    // detaches nor replaces it. Each constructor passes a different fixed number, so a report
    // tells which accessor class was involved.
    if (accessor.HasResult()) {
        HAL_Assert("false", 0, 0, kSource, line);
    }
}

// The setters all end here, through the typed helpers below. The writable result is dereferenced
// without a test, so attaching one is the caller's duty.
void write(ODM::DbGenericResultAccessorC& accessor, const char* key, const ODM::DbVariantC& value) {
    accessor.GetWritableResult()->WriteAttribute(key, value);
}

// The variant carries its type with it, and the readers decide by that type, so the choice of Set
// method matters as much as the value.
void writeInt(ODM::DbGenericResultAccessorC& accessor, const char* key, int value) {
    ODM::DbVariantC variant;
    variant.SetInt(value);
    write(accessor, key, variant);
}

// Keeps the attribute a short, the type in which the correction type is stored.
void writeShort(ODM::DbGenericResultAccessorC& accessor, const char* key, short value) {
    ODM::DbVariantC variant;
    variant.SetShort(value);
    write(accessor, key, variant);
}

void writeDouble(ODM::DbGenericResultAccessorC& accessor, const char* key, double value) {
    ODM::DbVariantC variant;
    variant.SetDouble(value);
    write(accessor, key, variant);
}

// Text fields have to be written as text: readText accepts no other variant type and would return
// an empty string.
void writeText(ODM::DbGenericResultAccessorC& accessor, const char* key, const StringC& value) {
    ODM::DbVariantC variant;
    variant.SetText(value);
    write(accessor, key, variant);
}

// The flag is stored as a real bool variant, though readBool also understands the other numeric
// types.
void writeBool(ODM::DbGenericResultAccessorC& accessor, const char* key, bool value) {
    ODM::DbVariantC variant;
    variant.SetBool(value);
    write(accessor, key, variant);
}

// The attribute when it is there. Numbers (short, int, double, bool) convert to the field's type, as
// records written by other programs hold them; a text, a number outside the field's range or a double that
// is no finite number reads as the field's default, as an absent attribute does.
bool isNumber(const ODM::DbVariantC& variant) {
    // A bool counts as a number so that flags and numbers can stand in for each other. The readers
    // call GetDouble only after this test has passed, so a text never reaches that conversion.
    switch (variant.GetType()) {
        case ODM::DbVariantC::TYPE_SHORT:
        case ODM::DbVariantC::TYPE_INT:
        case ODM::DbVariantC::TYPE_DOUBLE:
        case ODM::DbVariantC::TYPE_BOOL:
            return true;
        default:
            return false;
    }
}

// The number as a T, when it is one in T's range (doubles cut towards zero); false otherwise.
template <typename T> bool convertedNumber(const ODM::DbVariantC& variant, T& value) {
    // On this and the other false return, value is left untouched, so the caller's preset stays in
    // place.
    if (!isNumber(variant)) {
        return false;
    }
    const double number = variant.GetDouble();
    // The range is tested before the cast because casting a double outside T's range is undefined.
    // For a short, 32767.9 passes and is cut to 32767, while 32768.0 and -32768.5 are refused. The
    // finite test is needed for NaN, which compares false with both bounds and would otherwise
    // slip through. One is added after the change to double, since max plus one would overflow in
    // an int.
    if (!std::isfinite(number) || number < static_cast<double>(std::numeric_limits<T>::min()) ||
        number >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0) {
        return false;
    }
    value = static_cast<T>(number);
    return true;
}

// The order of the conditions matters, as the variant is looked at only once ReadAttribute has
// succeeded. A stored double 7.9 reads as 7, while a stored text "7" gives the absent value.
int readInt(const ODM::DbGenericResultAccessorC& accessor, const char* key, int absent) {
    ODM::DbVariantC variant;
    int value = absent;
    return accessor.ReadAttribute(key, variant) && convertedNumber(variant, value) ? value : absent;
}

// Works like readInt with the narrower range: a stored int 40000 does not fit a short and so reads
// as the absent value instead of wrapping to a negative number.
short readShort(const ODM::DbGenericResultAccessorC& accessor, const char* key, short absent) {
    ODM::DbVariantC variant;
    short value = absent;
    return accessor.ReadAttribute(key, variant) && convertedNumber(variant, value) ? value : absent;
}

// No range test is needed as no narrowing takes place: a stored int 5 comes back as 5.0, and a
// text gives the absent value.
double readDouble(const ODM::DbGenericResultAccessorC& accessor, const char* key, double absent) {
    ODM::DbVariantC variant;
    return accessor.ReadAttribute(key, variant) && isNumber(variant) ? variant.GetDouble() : absent;
}

// Numbers are not turned into text, so a numeric attribute under this key reads as an empty
// string, just like a missing one.
StringC readText(const ODM::DbGenericResultAccessorC& accessor, const char* key) {
    ODM::DbVariantC variant;
    return accessor.ReadAttribute(key, variant) && variant.GetType() == ODM::DbVariantC::TYPE_TEXT
               ? variant.GetText()
               : StringC();
}

// Takes no absent value: a missing attribute or a text is read as false, which matches what the
// initDefaults methods write into their flags.
bool readBool(const ODM::DbGenericResultAccessorC& accessor, const char* key) {
    ODM::DbVariantC variant;
    if (!accessor.ReadAttribute(key, variant) || !isNumber(variant)) {
        return false;
    }
    const double number = variant.GetDouble();
    // NaN compares unequal to zero and would count as true without the first test. Other nonzero
    // numbers, 0.5 included, are true.
    return !std::isnan(number) && number != 0.0;
}

// What initDefaults writes into the word fields.
StringC unknownWord() {
    // This differs from what readText returns for a missing attribute, so an initialised word
    // field holds "Unknown" and one that was never written reads as empty.
    return StringC(L"Unknown");
}

} // namespace

// The highest position number.

const char* const CQuilletJobMaxPosInfoAccessor::c_szNAME = "ORXQuilletJobMaxPosInfo";
// The key is part of the stored data: with another text here, values already stored under this one
// would read as absent.
const char* const CQuilletJobMaxPosInfoAccessor::c_szKEY_MaxPosNumber = "MaxPosNumber";

CQuilletJobMaxPosInfoAccessor::CQuilletJobMaxPosInfoAccessor(ODM::DbGenericResultC* result)
    : ODM::DbGenericResultAccessorC(result) {
    checkMadeEmpty(*this, 18);
}

CQuilletJobMaxPosInfoAccessor::~CQuilletJobMaxPosInfoAccessor() = default;

const char* CQuilletJobMaxPosInfoAccessor::GetAccessorName() const {
    return c_szNAME;
}

// The fallback of -1 equals what initDefaults writes, so a missing number and an initialised one
// look the same to the caller, while a stored 0 stays distinct.
int CQuilletJobMaxPosInfoAccessor::getMaxPosNumber() const {
    return readInt(*this, c_szKEY_MaxPosNumber, -1);
}

// Stores the number as given; it is not compared with the value already there, so keeping it the
// highest is up to the caller.
void CQuilletJobMaxPosInfoAccessor::setMaxPosNumber(int number) {
    writeInt(*this, c_szKEY_MaxPosNumber, number);
}

void CQuilletJobMaxPosInfoAccessor::initDefaults() {
    setMaxPosNumber(-1);
}

// Position info.

const char* const CQuilletApplResPosInfoAccessor::c_szNAME = "ORXApplicationsQuilletPosInfo";
// These texts are the stored attribute names. Getter and setter share each constant, which keeps
// them on the same attribute when a key is changed.
const char* const CQuilletApplResPosInfoAccessor::c_szKEY_PosNumber = "PosNumber";
const char* const CQuilletApplResPosInfoAccessor::c_szKEY_PosMethod = "PosMethod";
const char* const CQuilletApplResPosInfoAccessor::c_szKEY_Comment = "Comment";
const char* const CQuilletApplResPosInfoAccessor::c_szKEY_MeasMethod = "MeasMethod";
const char* const CQuilletApplResPosInfoAccessor::c_szKEY_Surveyor = "Surveyor";
const char* const CQuilletApplResPosInfoAccessor::c_szKEY_IsPattern = "IsPattern";

CQuilletApplResPosInfoAccessor::CQuilletApplResPosInfoAccessor(ODM::DbGenericResultC* result)
    : ODM::DbGenericResultAccessorC(result) {
    checkMadeEmpty(*this, 58);
}

CQuilletApplResPosInfoAccessor::~CQuilletApplResPosInfoAccessor() = default;

const char* CQuilletApplResPosInfoAccessor::GetAccessorName() const {
    return c_szNAME;
}

// A result of -1 means either that no number was stored or that only initDefaults has run.
int CQuilletApplResPosInfoAccessor::getPosNumber() const {
    return readInt(*this, c_szKEY_PosNumber, -1);
}

void CQuilletApplResPosInfoAccessor::setPosNumber(int number) {
    writeInt(*this, c_szKEY_PosNumber, number);
}

// Two answers can mean that no method was set: an empty string when the attribute is missing, and
// "Unknown" after initDefaults. Callers testing for a missing method have to consider both.
StringC CQuilletApplResPosInfoAccessor::getPosMethod() const {
    return readText(*this, c_szKEY_PosMethod);
}

void CQuilletApplResPosInfoAccessor::setPosMethod(const StringC& method) {
    writeText(*this, c_szKEY_PosMethod, method);
}

StringC CQuilletApplResPosInfoAccessor::getComment() const {
    return readText(*this, c_szKEY_Comment);
}

void CQuilletApplResPosInfoAccessor::setComment(const StringC& comment) {
    writeText(*this, c_szKEY_Comment, comment);
}

// Has the same two unset forms as getPosMethod, empty and "Unknown".
StringC CQuilletApplResPosInfoAccessor::getMeasMethod() const {
    return readText(*this, c_szKEY_MeasMethod);
}

void CQuilletApplResPosInfoAccessor::setMeasMethod(const StringC& method) {
    writeText(*this, c_szKEY_MeasMethod, method);
}

// Here the missing attribute and the initialised one agree: both give an empty string.
StringC CQuilletApplResPosInfoAccessor::getSurveyor() const {
    return readText(*this, c_szKEY_Surveyor);
}

void CQuilletApplResPosInfoAccessor::setSurveyor(const StringC& surveyor) {
    writeText(*this, c_szKEY_Surveyor, surveyor);
}

bool CQuilletApplResPosInfoAccessor::getIsPattern() const {
    return readBool(*this, c_szKEY_IsPattern);
}

void CQuilletApplResPosInfoAccessor::setIsPattern(bool pattern) {
    writeBool(*this, c_szKEY_IsPattern, pattern);
}

// Writes every field of this accessor, replacing values already in the attached result. The two
// method fields get the word, while comment and surveyor start empty.
void CQuilletApplResPosInfoAccessor::initDefaults() {
    setPosNumber(-1);
    setPosMethod(unknownWord());
    setComment(StringC());
    setMeasMethod(unknownWord());
    setSurveyor(StringC());
    setIsPattern(false);
}

// Position XY.

const char* const CQuilletApplResPosXYAccessor::c_szNAME = "ORXApplicationsQuilletPosXYInfo";
// Some constants differ from the text they hold, so search for the text when looking for stored
// data: c_szKEY_PosNr holds "PosNumber" and c_szKEY_SightDir holds "SightDirection".
const char* const CQuilletApplResPosXYAccessor::c_szKEY_2Axis = "Is2Axis";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_PosNr = "PosNumber";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_SightDir = "SightDirection";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_Stationing = "Stationing";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_X1 = "X1";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_Y1 = "Y1";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_Slope1 = "Slope1";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_X2 = "X2";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_Y2 = "Y2";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_Slope2 = "Slope2";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_BaseHz = "BaseHz";
const char* const CQuilletApplResPosXYAccessor::c_szKEY_LongSlp = "LongSlp";

CQuilletApplResPosXYAccessor::CQuilletApplResPosXYAccessor(ODM::DbGenericResultC* result)
    : ODM::DbGenericResultAccessorC(result) {
    checkMadeEmpty(*this, 207);
}

CQuilletApplResPosXYAccessor::~CQuilletApplResPosXYAccessor() = default;

const char* CQuilletApplResPosXYAccessor::GetAccessorName() const {
    return c_szNAME;
}

bool CQuilletApplResPosXYAccessor::get2Axis() const {
    return readBool(*this, c_szKEY_2Axis);
}

void CQuilletApplResPosXYAccessor::set2Axis(bool twoAxis) {
    writeBool(*this, c_szKEY_2Axis, twoAxis);
}

// Uses the same key text and the same -1 fallback as the position number in
// CQuilletApplResPosInfoAccessor, so the two read alike.
int CQuilletApplResPosXYAccessor::getPosNr() const {
    return readInt(*this, c_szKEY_PosNr, -1);
}

void CQuilletApplResPosXYAccessor::setPosNr(int number) {
    writeInt(*this, c_szKEY_PosNr, number);
}

// Reads as empty when the attribute is missing, but as "Unknown" after initDefaults.
StringC CQuilletApplResPosXYAccessor::getSightDirection() const {
    return readText(*this, c_szKEY_SightDir);
}

void CQuilletApplResPosXYAccessor::setSightDirection(const StringC& direction) {
    writeText(*this, c_szKEY_SightDir, direction);
}

// Zero is also a possible stationing, so the returned 0.0 does not tell whether a value was
// stored. The coordinates and slopes below share this fallback.
double CQuilletApplResPosXYAccessor::getStationing() const {
    return readDouble(*this, c_szKEY_Stationing, 0.0);
}

void CQuilletApplResPosXYAccessor::setStationing(double stationing) {
    writeDouble(*this, c_szKEY_Stationing, stationing);
}

double CQuilletApplResPosXYAccessor::getX1() const {
    return readDouble(*this, c_szKEY_X1, 0.0);
}

void CQuilletApplResPosXYAccessor::setX1(double x) {
    writeDouble(*this, c_szKEY_X1, x);
}

double CQuilletApplResPosXYAccessor::getY1() const {
    return readDouble(*this, c_szKEY_Y1, 0.0);
}

void CQuilletApplResPosXYAccessor::setY1(double y) {
    writeDouble(*this, c_szKEY_Y1, y);
}

// The method says Slp, the stored attribute is "Slope1"; getSlp2 follows the same pattern with
// "Slope2".
double CQuilletApplResPosXYAccessor::getSlp1() const {
    return readDouble(*this, c_szKEY_Slope1, 0.0);
}

void CQuilletApplResPosXYAccessor::setSlp1(double slope) {
    writeDouble(*this, c_szKEY_Slope1, slope);
}

// Read independently of the Is2Axis flag, so a caller has to ask get2Axis itself if the flag
// matters to it.
double CQuilletApplResPosXYAccessor::getX2() const {
    return readDouble(*this, c_szKEY_X2, 0.0);
}

void CQuilletApplResPosXYAccessor::setX2(double x) {
    writeDouble(*this, c_szKEY_X2, x);
}

double CQuilletApplResPosXYAccessor::getY2() const {
    return readDouble(*this, c_szKEY_Y2, 0.0);
}

void CQuilletApplResPosXYAccessor::setY2(double y) {
    writeDouble(*this, c_szKEY_Y2, y);
}

double CQuilletApplResPosXYAccessor::getSlp2() const {
    return readDouble(*this, c_szKEY_Slope2, 0.0);
}

void CQuilletApplResPosXYAccessor::setSlp2(double slope) {
    writeDouble(*this, c_szKEY_Slope2, slope);
}

double CQuilletApplResPosXYAccessor::getBaseHz() const {
    return readDouble(*this, c_szKEY_BaseHz, 0.0);
}

// The value is stored unchanged, with no unit conversion or normalising on the way in or out.
void CQuilletApplResPosXYAccessor::setBaseHz(double baseHz) {
    writeDouble(*this, c_szKEY_BaseHz, baseHz);
}

double CQuilletApplResPosXYAccessor::getLongSlp() const {
    return readDouble(*this, c_szKEY_LongSlp, 0.0);
}

void CQuilletApplResPosXYAccessor::setLongSlp(double slope) {
    writeDouble(*this, c_szKEY_LongSlp, slope);
}

// Each call writes its own key, so the order of the calls does not matter. The second point and
// slope are written as zeros too, even though the flag is set to false, which leaves no field of
// this accessor absent.
void CQuilletApplResPosXYAccessor::initDefaults() {
    set2Axis(false);
    setPosNr(-1);
    setSightDirection(unknownWord());
    setStationing(0.0);
    setX1(0.0);
    setY1(0.0);
    setSlp1(0.0);
    setBaseHz(0.0);
    setX2(0.0);
    setY2(0.0);
    setSlp2(0.0);
    setLongSlp(0.0);
}

// Measurement info.

const char* const CQuilletApplResMeasInfoAccessor::c_szKEY_MeasNumber = "MeasNumber";
const char* const CQuilletApplResMeasInfoAccessor::c_szKEY_Comment = "Comment";

CQuilletApplResMeasInfoAccessor::CQuilletApplResMeasInfoAccessor(ODM::DbGenericResultC* result)
    : ODM::DbGenericResultAccessorC(result) {
    checkMadeEmpty(*this, 454);
}

CQuilletApplResMeasInfoAccessor::~CQuilletApplResMeasInfoAccessor() = default;

// The name is returned as a literal here, not through a c_szNAME constant as in the accessors
// above.
const char* CQuilletApplResMeasInfoAccessor::GetAccessorName() const {
    return "ORXApplicationsQuilletMeasInfo";
}

// The key is "MeasNumber", whereas CQuilletMeasPointResultsAccessor stores its measurement number
// as "MeasNo"; the constants share a name but not a text.
int CQuilletApplResMeasInfoAccessor::getMeasNumber() const {
    return readInt(*this, c_szKEY_MeasNumber, -1);
}

void CQuilletApplResMeasInfoAccessor::setMeasNumber(int number) {
    writeInt(*this, c_szKEY_MeasNumber, number);
}

StringC CQuilletApplResMeasInfoAccessor::getComment() const {
    return readText(*this, c_szKEY_Comment);
}

void CQuilletApplResMeasInfoAccessor::setComment(const StringC& comment) {
    writeText(*this, c_szKEY_Comment, comment);
}

// After this the getters return the same values as they do for missing attributes, -1 and an empty
// string.
void CQuilletApplResMeasInfoAccessor::initDefaults() {
    setMeasNumber(-1);
    setComment(StringC());
}

// Measured point.

const char* const CQuilletMeasPointResultsAccessor::c_szKEY_MeasNumber = "MeasNo";
const char* const CQuilletMeasPointResultsAccessor::c_szKEY_PointNumber = "PointNo";
const char* const CQuilletMeasPointResultsAccessor::c_szKEY_Comment = "Comment";
const char* const CQuilletMeasPointResultsAccessor::c_szKEY_IsSingle = "IsSingle";
const char* const CQuilletMeasPointResultsAccessor::c_szKEY_CorrType = "CorrType";
const char* const CQuilletMeasPointResultsAccessor::c_szKEY_CorrVal = "CorrVal";

CQuilletMeasPointResultsAccessor::CQuilletMeasPointResultsAccessor(ODM::DbGenericResultC* result)
    : ODM::DbGenericResultAccessorC(result) {
    checkMadeEmpty(*this, 516);
}

CQuilletMeasPointResultsAccessor::~CQuilletMeasPointResultsAccessor() = default;

// This class answers GetResultType, while the other accessors here answer GetAccessorName.
const char* CQuilletMeasPointResultsAccessor::GetResultType() const {
    return "ORXApplicationsQuilletPointResult";
}

// Reads "MeasNo", so a number written by CQuilletApplResMeasInfoAccessor under "MeasNumber" is not
// found by this getter.
int CQuilletMeasPointResultsAccessor::getMeasNumber() const {
    return readInt(*this, c_szKEY_MeasNumber, -1);
}

void CQuilletMeasPointResultsAccessor::setMeasNumber(int number) {
    writeInt(*this, c_szKEY_MeasNumber, number);
}

int CQuilletMeasPointResultsAccessor::getPointNumber() const {
    return readInt(*this, c_szKEY_PointNumber, -1);
}

void CQuilletMeasPointResultsAccessor::setPointNumber(int number) {
    writeInt(*this, c_szKEY_PointNumber, number);
}

StringC CQuilletMeasPointResultsAccessor::getComment() const {
    return readText(*this, c_szKEY_Comment);
}

void CQuilletMeasPointResultsAccessor::setComment(const StringC& comment) {
    writeText(*this, c_szKEY_Comment, comment);
}

bool CQuilletMeasPointResultsAccessor::getIsSingle() const {
    return readBool(*this, c_szKEY_IsSingle);
}

void CQuilletMeasPointResultsAccessor::setIsSingle(bool single) {
    writeBool(*this, c_szKEY_IsSingle, single);
}

// Missing, text and out-of-range values become TCorrection::None. The stored number is cast
// directly to the enum, so renumbering the enumerators would change the meaning of results already
// stored.
TCorrection::Type CQuilletMeasPointResultsAccessor::getCorrType() const {
    return static_cast<TCorrection::Type>(readShort(*this, c_szKEY_CorrType, TCorrection::None));
}

// The enumerators have to fit a short, as the cast narrows them before they are stored.
void CQuilletMeasPointResultsAccessor::setCorrType(TCorrection::Type type) {
    writeShort(*this, c_szKEY_CorrType, static_cast<short>(type));
}

// A missing value reads as -1.0, whereas initDefaults writes 0.0, so for this field the two states
// can be told apart.
double CQuilletMeasPointResultsAccessor::getCorrVal() const {
    return readDouble(*this, c_szKEY_CorrVal, -1.0);
}

void CQuilletMeasPointResultsAccessor::setCorrVal(double value) {
    writeDouble(*this, c_szKEY_CorrVal, value);
}

// The type None and the value 0.0 are written together, so an initialised point carries no
// correction.
void CQuilletMeasPointResultsAccessor::initDefaults() {
    setMeasNumber(-1);
    setPointNumber(-1);
    setComment(StringC());
    setIsSingle(false);
    setCorrType(TCorrection::None);
    setCorrVal(0.0);
}

ORX_DBACCESS_NAMESPACE_END
