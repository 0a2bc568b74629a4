#pragma once
// MyCustomIENumeratorOutput: the result that a timed sequence fills for the sequence that started
// it. Share it (std::make_shared) between the two: the caller waits until IsDone, then reads it.

#include <any>
#include <utility>

#include "game/foundation/debug_helper.h"

namespace foundation {

template <class T = std::any>
class MyCustomIENumeratorOutput {
public:
    T output{};
    bool isDone = false;
    bool failed = false;

    /// Stores the result and marks it done.
    void SetOutput(T value) {
        output = std::move(value);
        isDone = true;
    }
    /// The result; read before it is done it logs an error and gives what is stored (empty).
    const T& GetOutput() const {
        if (!isDone) DebugHelper::LogError("MyCustomIENumeratorOutput: GetOuput but is not done yet!");
        return output;
    }
    bool IsDone() const { return isDone; }
    void SetFailed() { failed = true; }
    bool Failed() const { return failed; }
};

}  // namespace foundation
