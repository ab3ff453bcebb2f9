// Test doubles shared by the test programs.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/message.h"
#include "base/random.h"
#include "model/settings.h"

namespace hakorune::test {

// Records every box and question instead of showing it; questions get `answer`.
class RecordingSink final : public MessageSink {
public:
    void Show(const Message& message) override { shown.push_back(message); }
    bool Ask(const Message& question) override {
        shown.push_back(question);
        return answer;
    }
    std::vector<Message> shown;
    bool answer = false;
};

// Installs a RecordingSink as the program's message box for the life of the object.
class CapturedMessages {
public:
    CapturedMessages() : previous_(InstallMessageSink(&sink_)) {}
    ~CapturedMessages() { InstallMessageSink(previous_); }
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;
    const std::vector<Message>& shown() const { return sink_.shown; }
    void clear() { sink_.shown.clear(); }
    // The answer every question gets from now on.
    void AnswerQuestions(bool yes) { sink_.answer = yes; }

private:
    RecordingSink sink_;
    MessageSink* previous_;
};

// A random source whose answers come from a script: `answer(call, n)` gives the result of
// the call-th draw (counted from 0) asked with bound n. Every bound asked is recorded.
class ScriptedRandom final : public RandomSource {
public:
    using Script = std::function<uint32_t(std::size_t call, uint32_t n)>;
    explicit ScriptedRandom(Script answer) : answer_(std::move(answer)) {}
    // Answers the values in order, then 0.
    explicit ScriptedRandom(std::vector<uint32_t> values)
        : answer_([values = std::move(values)](std::size_t call, uint32_t) {
              return call < values.size() ? values[call] : 0u;
          }) {}

    uint32_t R(uint32_t n) override {
        bounds.push_back(n);
        const uint32_t value = answer_(bounds.size() - 1, n);
        // A real source never answers outside 0 .. n-1 (0 for n = 0): a script must not.
        if (n == 0 ? value != 0 : value >= n) throw std::logic_error("script answers out of range");
        return value;
    }
    std::vector<uint32_t> bounds;

private:
    Script answer_;
};

// Two-number settings: the operation, carry rule, the three ranges and the digit fixing.
inline Settings TwoNumberSettings(int32_t operation, int32_t carry, int32_t firstMin,
                                  int32_t firstMax, int32_t secondMin, int32_t secondMax,
                                  int32_t answerMin, int32_t answerMax, DigitFixing fixing = {}) {
    Settings s;
    s.Operation = operation;
    s.CarryMode = carry;
    s.FirstMin = firstMin, s.FirstMax = firstMax;
    s.SecondMin = secondMin, s.SecondMax = secondMax;
    s.AnswerMin = answerMin, s.AnswerMax = answerMax;
    s.Fixing = fixing;
    return s;
}

}  // namespace hakorune::test
