/*
 * Keeps the lock's timing as optional deadlines on the injected clock: m_openUntil for the
 * opening, and m_refusedUntil for the refusal after too many wrong codes.
 */
#include "classroom/TeacherLock.h"

#include <QElapsedTimer>

#include <memory>

namespace tivane {

TeacherLock::TeacherLock(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        // The shared_ptr keeps the timer alive inside the lambda for as long as any copy of the
        // clock exists.
        m_clock = [started] { return started->elapsed(); };
    }
}

bool TeacherLock::isOpen() const
{
    return m_openUntil && now() < *m_openUntil;
}

TeacherLock::Answer TeacherLock::check(const QString &code)
{
    if (refusalSecondsLeft() > 0)
        return Answer::Refused;
    m_refusedUntil.reset();
    if (!m_code || matchesCode(*m_code, code)) {
        m_wrongCodes = 0;
        used();
        return Answer::Right;
    }
    if (++m_wrongCodes >= WrongCodesBeforeRefusal) {
        m_wrongCodes = 0;
        m_refusedUntil = now() + RefusalMs;
    }
    return Answer::Wrong;
}

int TeacherLock::refusalSecondsLeft() const
{
    if (!m_refusedUntil)
        return 0;
    const qint64 left = *m_refusedUntil - now();
    // Rounded up: 1 ms left gives 1 second, 30000 ms gives 30.
    return left > 0 ? int((left + 999) / 1000) : 0;
}

void TeacherLock::used()
{
    m_openUntil = now() + OpeningMs;
}

} // namespace tivane
