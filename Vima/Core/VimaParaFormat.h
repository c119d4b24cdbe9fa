// The paragraph-format record: the store's paragraph format with a tab array of its own.
//
// A field holds a value only when its group's bit is set in `set`; every reader looks at a field only under its
// bit. The record passes to the store as the store structure it derives from. Copies never share a tab array: a
// copy drops the tabs when the tab bit is clear or the count is 0, and otherwise owns a copy of the stops. A tab
// pointer set by hand (or by the store's Get) is borrowed until CopyTabArray or an assignment makes it the record's
// own. One thread at a time.
#pragma once

#include <Zelto/ZeltoTypes.h>

#include <cstdio>
#include <span>
#include <vector>

class VimaParaFormat : public _ZS_PARAFORMAT
{
public:
    VimaParaFormat() = default;
    VimaParaFormat(const _ZS_PARAFORMAT& format);
    VimaParaFormat(const VimaParaFormat& other);
    VimaParaFormat& operator=(const _ZS_PARAFORMAT& format);
    VimaParaFormat& operator=(const VimaParaFormat& other);
    ~VimaParaFormat() = default;

    // Every field 0 except pagination L_SP_CONTINUE; no tabs.
    void Init();
    // Makes the tabs that `tabs` points to the record's own, under the tab rule above.
    void CopyTabArray();
    // The tab stops under the tab bit; empty when it is clear.
    std::span<const _ZS_TABSTOP> Tabs() const;
    // Replaces the tab stops by own copies and sets the tab bit.
    void SetTabs(std::span<const _ZS_TABSTOP> stops);

    bool IsSet(uint32_t bits) const { return (set & bits) == bits; }

    // The text dump: the set line, then each group whose bit is set.
    void Dump(FILE* file) const;

private:
    std::vector<_ZS_TABSTOP> m_ownTabs;
};
