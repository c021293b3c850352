/*
 * Ties a calculator's lifetime to shared ownership of a profile definition; the public interface
 * only creates and destroys the pair.
 */
#pragma once

// A theoretical profile definition with a calculator on it, kept together.

#include "ORXBusinessApi.h"

#include <ThProfileCalculator.h>
#include <ThProfileDefinition.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API ProfileCalculatorHelper {
public:
    explicit ProfileCalculatorHelper(
        const boost::shared_ptr<const ORX::Calculations::ThProfileDefinition>& definition);
    // Deleting the copies also suppresses implicit moves.
    ProfileCalculatorHelper(const ProfileCalculatorHelper&) = delete;
    ProfileCalculatorHelper& operator=(const ProfileCalculatorHelper&) = delete;
    ~ProfileCalculatorHelper();

private:
    // Declared before the calculator, hence destroyed after it, so this reference holds until the
    // calculator is gone.
    boost::shared_ptr<const ORX::Calculations::ThProfileDefinition> m_pDefinition;
    std::unique_ptr<ORX::Calculations::ThProfileCalculator> m_pCalculator;
};

} // namespace ORXApplicationsBusiness
