#include "HalAssert.h"

#include "PltClock.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <mutex>

namespace {

struct AssertState {
    std::mutex mutex;
    std::vector<PLT::AssertionRecord> records;
};

AssertState& state() {
    static AssertState s;
    return s;
}

} // namespace

void HAL_Assert(const char* expression, int a, int b, const char* source, int line) {
    PLT::AssertionRecord record;
    record.expression = expression ? expression : "(null)";
    record.a = a;
    record.b = b;
    record.source = source ? source : "(null)";
    record.line = line;
    record.timeMs = PLT::Clock::now();
    PLT::Journal::record("HAL", "HAL_Assert", PLT::journalArgs(expression, a, b, source, line));
    PLT::Trace::write(record.source.c_str(), line, 1, "ASSERT %s (%s:%d)", record.expression.c_str(),
                      record.source.c_str(), line);
    std::lock_guard<std::mutex> lock(state().mutex);
    state().records.push_back(std::move(record));
}

namespace PLT {

std::vector<AssertionRecord> Assertions::all() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().records;
}

std::size_t Assertions::count() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().records.size();
}

void Assertions::clear() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().records.clear();
}

} // namespace PLT
