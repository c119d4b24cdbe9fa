// The font mapper over the mirror tree: a whole recognised page, or one logical area of it.
//
// The page form reads the physical page's letters, hangs the logical fonts under the logical page, the runs under
// the zones that hold their letters, and makes the default run the physical page's. The area form reads the
// area's own letters and hangs fonts, runs and the default run under the area. Both answer the mapper's questions
// from the tree and create nodes only when asked; they belong to one mapping call on its thread.
#pragma once

#include "Formatter/FontMapper/FontMapPage.h"
#include "Vima/Physical/VimaPhysPage.h"

#include <map>
#include <vector>

namespace fontmap
{

// What both forms share: the fonts by number, the logical fonts made so far, run building.
class MirrorFontMapPage : public FontMapPage
{
public:
    MirrorFontMapPage(const FontMap& fonts, VimaPtr fontParent, VimaPtr defaultRun);

    const PhysFontRecord* FindPFontOrFirst(uint32_t number) const override;
    LFontHandle AddLogicalFont(const FontAttrRecord& attr) override;
    LFontHandle MakeEmptyFont() override;

protected:
    // A new text run under the node with the run's fields and the font of the handle (none for NO_FONT).
    void AddRunUnder(const VimaPtr& node, const TextRunRecord& run, LFontHandle font);
    // Writes the run's fields and font into the default run.
    void FillDefaultRun(const TextRunRecord& run, LFontHandle font);

    VimaPtr m_defaultRun;

private:
    const FontMap& m_fonts;
    VimaPtr m_fontParent;
    std::vector<VimaPtr> m_logicalFonts;
    mutable std::map<uint32_t, PhysFontRecord> m_records;
};

// A whole page: its physical page's letters and zones; fonts under the logical page.
class PageFontMapPage : public MirrorFontMapPage
{
public:
    PageFontMapPage(VimaPhysPage& physPage, const FontMap& fonts, VimaPtr logPage, VimaPtr defaultRun);

    LetterSpan Letters() const override;
    bool WholePage() const override { return true; }
    std::vector<ZoneView> Zones() const override;
    void AddRun(size_t zone, const TextRunRecord& run, LFontHandle font) override;
    void SetDefaultRun(const TextRunRecord& run, LFontHandle font) override;

private:
    VimaPhysPage& m_physPage;
    std::vector<VimaPtr> m_zones;
};

// One logical area: its own letters, range and shape; fonts, runs and the default run under it.
class AreaFontMapPage : public MirrorFontMapPage
{
public:
    AreaFontMapPage(VimaPtr area, const FontMap& fonts, VimaPtr defaultRun);

    LetterSpan Letters() const override;
    bool WholePage() const override { return false; }
    std::vector<ZoneView> Zones() const override;
    void AddRun(size_t zone, const TextRunRecord& run, LFontHandle font) override;
    void SetDefaultRun(const TextRunRecord& run, LFontHandle font) override;

private:
    VimaPtr m_area;
};

} // namespace fontmap
