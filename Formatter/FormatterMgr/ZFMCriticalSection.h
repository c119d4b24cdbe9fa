// The manager's locks: a re-entrant lock, and its scope guard. The thread that holds a section may enter it
// again and leaves it as often as it entered; a guard leaves on every exit from its scope, exceptions included.
#pragma once

#include "Formatter/FormatterApi.h"

#include <mutex>

class FORMATTER_API ZFMCriticalSection
{
public:
    ZFMCriticalSection() = default;
    ZFMCriticalSection(const ZFMCriticalSection&) = delete;
    ZFMCriticalSection& operator=(const ZFMCriticalSection&) = delete;

    std::recursive_mutex* Native() { return &m_section; }

private:
    std::recursive_mutex m_section;
};

class FORMATTER_API ZFMCriticalSectionMgr
{
public:
    explicit ZFMCriticalSectionMgr(ZFMCriticalSection& section) : ZFMCriticalSectionMgr(section.Native()) {}
    explicit ZFMCriticalSectionMgr(std::recursive_mutex* section) : m_section(section) { m_section->lock(); }
    ~ZFMCriticalSectionMgr() { m_section->unlock(); }
    ZFMCriticalSectionMgr(const ZFMCriticalSectionMgr&) = delete;
    ZFMCriticalSectionMgr& operator=(const ZFMCriticalSectionMgr&) = delete;

private:
    std::recursive_mutex* m_section;
};
