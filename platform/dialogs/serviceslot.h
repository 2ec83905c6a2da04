#pragma once
// A replaceable service of the platform (the dialog provider, the pop-up
// menu presenter): the one installed (a test's script), else the program's
// default (the Qt one in a program with windows), else the stand-in for a
// program without windows. Setting either returns the previous one; the
// caller keeps ownership.

#include <utility>

namespace platform {

template <class Service>
class ServiceSlot {
public:
    explicit ServiceSlot(Service &withoutWindows) : m_withoutWindows(withoutWindows) {}

    Service &current() const
    {
        if (m_installed)
            return *m_installed;
        return m_default ? *m_default : m_withoutWindows;
    }
    Service *install(Service *service) { return std::exchange(m_installed, service); }
    Service *setDefault(Service *service) { return std::exchange(m_default, service); }

private:
    Service &m_withoutWindows;
    Service *m_installed = nullptr;
    Service *m_default = nullptr;
};

} // namespace platform
