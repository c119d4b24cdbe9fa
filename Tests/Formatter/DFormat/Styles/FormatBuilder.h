// Paragraph formats for the style tests, written as the groups they set.
#pragma once

#include "Formatter/DFormat/Styles/FormattingSteps.h"
#include "Formatter/DFormat/Styles/ParaFormatElement.h"

#include <vector>

// Each setter writes the fields of one group into m_f and raises that group's bit in m_f.set, so a
// format holds just the groups a test names, even when the value given is 0. Element and Record
// then build the objects under test from Raw.
class Fmt
{
public:
    Fmt& Align(int32_t a) { return Set(L_PF_ALIGNMENT, m_f.alignment = a); }
    Fmt& First(int32_t v) { return Set(L_PF_FIRSTLINEINDENT, m_f.firstLineIndent = v); }
    Fmt& Left(int32_t v) { return Set(L_PF_LEFTINDENT, m_f.leftIndent = v); }
    Fmt& Right(int32_t v) { return Set(L_PF_RIGHTINDENT, m_f.rightIndent = v); }
    Fmt& Before(int32_t v) { return Set(L_PF_SPACEBEFORE, m_f.spaceBefore = v); }
    Fmt& After(int32_t v) { return Set(L_PF_SPACEAFTER, m_f.spaceAfter = v); }
    Fmt& Lines(int32_t type, int32_t value = 0)
    {
        m_f.lineSpacingType = type;
        return Set(L_PF_LINESPACING, m_f.lineSpacing = value);
    }
    Fmt& Bullet(int32_t type, int32_t format = L_BULF_NONE, int32_t chr = 0, int32_t number = 0)
    {
        m_f.bulletType = type;
        m_f.bulletFormat = format;
        m_f.bulletChar = chr;
        return Set(L_PF_BULLET, m_f.bulletNumber = number);
    }
    Fmt& Keep(int32_t pagination, int32_t withNext, int32_t together)
    {
        m_f.pagination = pagination;
        m_f.keepWithNext = withNext;
        return Set(L_PF_PAGINATION, m_f.keepTogether = together);
    }
    Fmt& Drop(int32_t type, int32_t lines, int32_t distance, int32_t chars, int32_t extra = 0)
    {
        m_f.dropCapType = type;
        m_f.sizeInLine = lines;
        m_f.dropCapDistance = distance;
        m_f.charNumber = chars;
        return Set(L_PF_DROPCAP, m_f.dropCapExtra = extra);
    }
    // Raises the bit even for an empty list, which gives a format that sets tabs but has no stops.
    Fmt& Tabs(std::vector<_ZS_TABSTOP> stops)
    {
        m_stops = std::move(stops);
        m_f.set |= L_PF_TABS;
        return *this;
    }
    // Stored but unset values, as a store record may hold them.
    Fmt& Stored(void (*change)(_ZS_PARAFORMAT&))
    {
        // No bit is raised here, so the group stays unset unless the callback changes set itself.
        change(m_f);
        return *this;
    }

    CParaFormatElement Element(uint32_t weight = 1, int32_t key = 0) const
    {
        return CParaFormatElement(Raw(), key, weight);
    }
    ParaFormatRecord Record() const { return ParaFormatRecord(Raw()); }
    operator CParaFormatElement() const { return Element(); }

private:
    // The second parameter has no name because the caller's assignment is already done when the
    // argument is evaluated; only the bit is left to handle.
    Fmt& Set(uint32_t bit, int32_t)
    {
        m_f.set |= bit;
        return *this;
    }
    _ZS_PARAFORMAT Raw() const
    {
        _ZS_PARAFORMAT f = m_f;
        // The tab pointer is worked out on each call and not kept in m_f, so a copied Fmt points
        // at its own stops. It borrows from m_stops and holds only while this Fmt lives unchanged.
        f.numberOfTab = static_cast<int32_t>(m_stops.size());
        f.tabs = m_stops.empty() ? nullptr : const_cast<_ZS_TABSTOP*>(m_stops.data());
        return f;
    }

    _ZS_PARAFORMAT m_f{};
    std::vector<_ZS_TABSTOP> m_stops;
};

// Sets the formatting steps for a test and restores the start values after it.
class StepsScope
{
public:
    explicit StepsScope(int32_t indent, int32_t space = DEFAULT_SPACE_STEP, int32_t lines = DEFAULT_LINESPACING_STEP,
                        int32_t extra = DEFAULT_EXTRA_STEP)
    {
        SetFormattingSteps(
            {DV_INDENT_STEP | DV_SPACE_STEP | DV_LINESPACING_STEP | DV_EXTRA_STEP, indent, space, lines, extra});
    }
    // Goes back to the defaults, not to the values before the scope, so the end of a nested scope
    // also undoes the outer one's steps.
    ~StepsScope()
    {
        SetFormattingSteps({DV_INDENT_STEP | DV_SPACE_STEP | DV_LINESPACING_STEP | DV_EXTRA_STEP, DEFAULT_INDENT_STEP,
                            DEFAULT_SPACE_STEP, DEFAULT_LINESPACING_STEP, DEFAULT_EXTRA_STEP});
    }
    // A copy's destructor would reset the steps while the first scope is still in use.
    StepsScope(const StepsScope&) = delete;
    StepsScope& operator=(const StepsScope&) = delete;
};
