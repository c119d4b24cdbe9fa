// Pictures, cut from the page image as PNG files and placed in the text.
#include "Docx.h"
#include "Measures.h"
#include "PageImages.h"

#include <algorithm>

namespace trazeq
{
namespace
{
const char* IMAGE_TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// A picture as a drawing in the line of the paragraph's text: its size in EMU, its names and its image part.
void AppendInlineDrawing(pugi::xml_node paragraph, int id, const std::string& relation, const _ZS_RECT& box)
{
    const std::string cx = std::to_string(int64_t{box.right - box.left} * EMU_PER_TWIP);
    const std::string cy = std::to_string(int64_t{box.bottom - box.top} * EMU_PER_TWIP);
    const std::string name = "Picture " + std::to_string(id);

    auto inline_ = paragraph.append_child("w:r").append_child("w:drawing").append_child("wp:inline");
    for (const char* distance : {"distT", "distB", "distL", "distR"})
        inline_.append_attribute(distance) = 0;
    auto extent = inline_.append_child("wp:extent");
    extent.append_attribute("cx") = cx.c_str();
    extent.append_attribute("cy") = cy.c_str();
    auto docPr = inline_.append_child("wp:docPr");
    docPr.append_attribute("id") = id;
    docPr.append_attribute("name") = name.c_str();
    auto graphic = inline_.append_child("a:graphic");
    graphic.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
    auto data = graphic.append_child("a:graphicData");
    data.append_attribute("uri") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
    auto pic = data.append_child("pic:pic");
    pic.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
    auto nv = pic.append_child("pic:nvPicPr");
    auto cNvPr = nv.append_child("pic:cNvPr");
    cNvPr.append_attribute("id") = id;
    cNvPr.append_attribute("name") = name.c_str();
    nv.append_child("pic:cNvPicPr");
    auto fill = pic.append_child("pic:blipFill");
    fill.append_child("a:blip").append_attribute("r:embed") = relation.c_str();
    fill.append_child("a:stretch").append_child("a:fillRect");
    auto spPr = pic.append_child("pic:spPr");
    auto xfrm = spPr.append_child("a:xfrm");
    auto off = xfrm.append_child("a:off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    auto ext = xfrm.append_child("a:ext");
    ext.append_attribute("cx") = cx.c_str();
    ext.append_attribute("cy") = cy.c_str();
    auto geometry = spPr.append_child("a:prstGeom");
    geometry.append_attribute("prst") = "rect";
    geometry.append_child("a:avLst");
}
// A picture's paragraph keeps the picture's own spacing, the gap above its area, and its indents counted from the
// flow's edges rather than its area's. Right below a paragraph's last line, its top stands as far below that line
// as the page has it; in a frame it shares, as far below what stands above it there.
Spacing PictureSpacing(_ZS_OBJID picture, const _ZS_RECT& box, const Placement& placement)
{
    int32_t before = 0;
    int32_t after = 0;
    int32_t left = 0;
    int32_t right = 0;
    TRAZEQ_CHECK(L_LPIGetSpaceBefore(picture, &before));
    TRAZEQ_CHECK(L_LPIGetSpaceAfter(picture, &after));
    TRAZEQ_CHECK(L_LPIGetLeftIndent(picture, &left));
    TRAZEQ_CHECK(L_LPIGetRightIndent(picture, &right));
    Spacing spacing;
    if (placement.frame && placement.frame->sharedFrom && HasDepth(box))
        before = std::max(0, box.top - *placement.frame->sharedFrom);
    else if (placement.lineAbove && HasDepth(box))
    {
        before = std::max(0, box.top - placement.lineAbove->Foot());
        spacing.belowLineAbove = true;
    }
    else
        before = std::max(0, before) + std::max(0, placement.areaGapBefore);
    left += placement.areaLeft;
    right += placement.areaRight;
    if (left != 0 || right != 0)
        spacing.statedRight = right;
    spacing.before = before;
    spacing.after = std::max(0, after);
    spacing.leftIndent = left;
    spacing.rightIndent = right;
    return spacing;
}

// The picture's spacing and indents, as the passes over the flow placed them where it stands in it (`placed`); a
// picture that ends a footer keeps no space after.
void AppendPictureSpacing(PropsElement& pPr, const Spacing& spacing, const PlacedProps& placed)
{
    const bool keeps = spacing.before != 0 || spacing.after > 0 || placed.space;
    if (keeps || placed.endsAtText)
    {
        auto element = pPr.Append("w:spacing");
        if (keeps)
            element.append_attribute("w:before") = placed.space ? std::max(0, placed.space->before) : spacing.before;
        element.append_attribute("w:after") = placed.endsAtText ? 0
                                              : placed.space    ? std::max(0, placed.space->after)
                                                                : spacing.after;
    }
    if (spacing.statedRight || placed.right)
    {
        auto ind = pPr.Append("w:ind");
        if (spacing.statedRight)
            ind.append_attribute("w:left") = spacing.leftIndent;
        ind.append_attribute("w:right") = placed.right.value_or(spacing.rightIndent);
    }
}
} // namespace

std::optional<std::string> Docx::CutPicture(_ZS_OBJID image, const _ZS_RECT& box, _ZS_OBJID picture)
{
    if (!m_decoded || !(m_decoded->image == image))
    {
        // The last page's cuts go before the next are taken, so that they are not held along with those ahead.
        m_decoded.reset();
        std::shared_ptr<ImageCuts> ahead = m_ahead ? m_ahead->Take(image) : nullptr;
        m_decoded = ahead ? std::move(ahead) : CutImage(image, {box});
        if (!m_decoded->ok)
        {
            Warn("the picture is left out: " + m_decoded->why, picture);
            return std::nullopt;
        }
    }
    if (!m_decoded->ok)
    {
        Warn("the picture is left out: its page image cannot be read", picture);
        return std::nullopt;
    }
    const PictureCut* cut = m_decoded->CutFor(box);
    std::shared_ptr<ImageCuts> alone;
    if (cut == nullptr)
    {
        // A picture that was not cut ahead is cut from the image's rows on its own.
        alone = CutImage(image, {box});
        if (!alone->ok)
        {
            Warn("the picture is left out: " + alone->why, picture);
            return std::nullopt;
        }
        cut = &alone->cuts.front();
    }
    if (cut->png.empty())
    {
        Warn("the picture is left out: " + cut->why, picture);
        return std::nullopt;
    }
    return cut->png;
}

std::string Docx::ImageRelation(Sink sink, const std::string& png)
{
    auto known = m_imageParts.find(png);
    if (known == m_imageParts.end())
    {
        const std::string name = "media/image" + std::to_string(++m_images) + ".png";
        m_package.Add("word/" + name, png);
        known = m_imageParts.emplace(png, name).first;
    }
    return sink.relations->Add(IMAGE_TYPE, known->second, false);
}

PictureSource SourceOfPicture(_ZS_OBJID picture, _ZS_OBJID pageImage)
{
    _ZS_OBJID image{};
    _ZS_SHAPE handed{};
    TRAZEQ_CHECK(L_LPIGetImage(picture, &image, &handed));
    _ZS_RECT box = ShapeBox(picture, L_OT_LPICTURE);
    if (!HasBox(box))
        box = handed.boundingBox;
    return {IsNullId(image) ? pageImage : image, box};
}

Prepared Docx::PreparePicture(const Child& child, Placement placement)
{
    const PictureSource source = SourceOfPicture(child.id, m_pageImage);
    const bool ownFrame = placement.frame && !placement.frame->sharedFrom;
    Spacing spacing = ownFrame ? Spacing{} : PictureSpacing(child.id, source.box, placement);
    if (placement.frame && !ownFrame && DrawsBorder(placement.frame->border))
        spacing.frameBorder = placement.frame->border;
    spacing.beginsColumn = placement.columnBreakBefore;
    Prepared prepared{
        .object = child, .placement = std::move(placement), .spacing = spacing, .writes = true, .picture = source};
    if (int32_t alignment = 0; L_LPIGetAlignment(child.id, &alignment) == ZE_OK)
        prepared.pictureAlignment = alignment;
    return prepared;
}

pugi::xml_node Docx::EmitPicture(Sink sink, const Prepared& prepared, const FlowObject* placed, const PartLine* part,
                                 pugi::xml_node sectionEnd)
{
    const _ZS_OBJID picture = prepared.object.id;
    const Placement& placement = prepared.placement;
    const auto [image, box] = prepared.picture;

    auto paragraph = sink.parent.append_child("w:p");
    PropsElement pPr(paragraph, "w:pPr", PropsElement::Place::First);
    // A picture's frame stands at the picture's own place, which its area's box may reach beyond; in a frame that
    // holds more, the picture stands in it as its paragraphs do.
    const bool ownFrame = placement.frame && !placement.frame->sharedFrom;
    // The borders the rule lines gave it join its frame's, or stand before its frame's shading where it has that.
    const EdgeBorders borders = placed ? EdgeBorders::Of(*placed) : EdgeBorders{};
    const bool look = placement.frame && !ownFrame && HasLook(*placement.frame);
    if (placement.frame && !ownFrame)
    {
        AppendFrame(pPr, *placement.frame);
        AppendFrameLook(pPr, *placement.frame, look ? borders : EdgeBorders{});
    }
    if (ownFrame)
    {
        const _ZS_RECT& at = HasBox(box) ? box : placement.frame->box;
        AppendFramePr(pPr, box, at.left, at.top, FrameHeight::Exact, placement.frame->wrap);
    }
    if (!look)
        AppendEdgeBorders(pPr, borders);
    if (!ownFrame)
    {
        PlacedProps props = placed ? PlacedProps::Of(*placed) : PlacedProps{};
        props.endsAtText = part && part->placed.endsAtText;
        AppendPictureSpacing(pPr, prepared.spacing, props);
    }
    if (prepared.pictureAlignment)
        AppendObjectAlignment(pPr, *prepared.pictureAlignment);
    if (sectionEnd)
        pPr.AppendCopy(sectionEnd);
    if (prepared.spacing.beginsColumn)
        AppendColumnBreak(paragraph);

    if (const auto png = CutPicture(image, box, picture))
        AppendInlineDrawing(paragraph, ++m_drawings, ImageRelation(sink, *png), box);
    if (placed)
        AppendDrawnRules(paragraph, *placed);
    return paragraph;
}

} // namespace trazeq
