/*
 * Carries an error code with its own text; GetText's pointer lasts as long as the exception
 * object.
 */
#include "OdmError.h"

#include <utility>

namespace ODM {

DbErrorC::DbErrorC(int code, std::string text) : m_code(code), m_text(std::move(text)) {}

DbErrorC::~DbErrorC() = default;

int DbErrorC::GetCode() const {
    return m_code;
}

const char* DbErrorC::GetText() const {
    return m_text.c_str();
}

} // namespace ODM
