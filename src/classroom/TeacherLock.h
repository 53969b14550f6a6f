#pragma once
// The teacher's lock: whether a code guards the teacher's functions, the check of a typed code,
// and how long a right code keeps them open. Five wrong codes in a row refuse every code for 30
// seconds. A right code opens the functions until 5 minutes have passed without the teacher
// using one of them (the program says when: a function let through, a teacher's form closed), or
// until the next game is dealt, whichever comes first. Time comes from an injectable clock, so a
// test drives it.

#include "classroom/LockSettings.h"

#include <QString>

#include <functional>
#include <optional>

namespace tivane {

class TeacherLock
{
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    static constexpr int WrongCodesBeforeRefusal = 5;
    static constexpr qint64 RefusalMs = 30'000;
    static constexpr qint64 OpeningMs = 5 * 60'000;

    // Without a clock, a monotonic one started here.
    explicit TeacherLock(Clock clock = {});
    // For tests of the program as it runs.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The code the store keeps now; none locks nothing. The opening and the wrong codes counted
    // stay as they were.
    void setCode(const std::optional<LockCode> &code) { m_code = code; }
    const std::optional<LockCode> &code() const { return m_code; }
    bool hasCode() const { return m_code.has_value(); }

    // A right code was typed less than OpeningMs before, and no game has been dealt since.
    bool isOpen() const;
    bool needsCode() const { return hasCode() && !isOpen(); }

    enum class Answer { Right, Wrong, Refused };
    // The code is checked unless codes are refused; the fifth wrong one in a row starts a
    // refusal. Without a kept code any code is right.
    Answer check(const QString &code);
    // Whole seconds, rounded up, before codes are checked again; 0 when they are.
    int refusalSecondsLeft() const;

    // A teacher's function was let through or closed: the opening lasts OpeningMs from now.
    void used();
    // A game was dealt: the teacher has left the children the board.
    void gameDealt() { m_openUntil.reset(); }

private:
    qint64 now() const { return m_clock(); }

    Clock m_clock;
    std::optional<LockCode> m_code;
    std::optional<qint64> m_openUntil;
    std::optional<qint64> m_refusedUntil;
    int m_wrongCodes = 0;
};

} // namespace tivane
