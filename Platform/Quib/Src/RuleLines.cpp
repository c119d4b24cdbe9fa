// A rule is ink far longer than it is thick. Horizontal and vertical rules that meet form one drawing: with two
// rows or two columns it is a table grid, with one of each a frame; a rule that meets no other stands alone.
#include "RuleLines.h"

#include "RuledRows.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace quib
{
namespace
{

constexpr int MIN_RULE_PER_INCH = 5;          // a rule is at least 1/5 inch long
constexpr int MAX_THICK_PER_INCH = 30;        // and at most 1/30 inch thick
constexpr int LONG_RULE_PER_INCH = 1;         // a rule an inch long or more
constexpr int MAX_LONG_THICK_PER_INCH = 24;   // may be 1/24 inch thick, as the rule under a header is
constexpr int MIN_RULE_OVER_INK = 3;          // times as long as the ink it belongs to is wide across it
constexpr double MAX_DRAWING_FILL = 0.2;      // of its box that a drawing of rules covers with ink
constexpr int SHADE_PER_INCH = 15;            // ink solid over 1/15 inch each way is a shade, not a stroke
constexpr int JOIN_PER_INCH = 30;             // rules this close are taken to meet; also rules on one grid line
constexpr int MIN_CELL_PER_INCH = 12;         // a grid row or column is at least 1/12 inch
constexpr int MAX_LETTER_STROKE_PER_INCH = 1; // an upright stroke of a letter is at most an inch long
constexpr int LETTER_GAP_PER_INCH = 10;       // letters stand at most 1/10 inch from their neighbours
constexpr int MAX_STROKE_OVER_NEIGHBOUR = 4;  // a letter beside a stroke is at least a quarter of its length high
constexpr int MIN_LEVEL_PARTS = 2;            // and stands level with it over at least half its own height

struct Segment
{
    PixelBox box;
    bool horizontal = true;
};

// The ink's shades: ink solid over `shade` pixels each way, and the ground within as much of it, between the letters
// lettered on it and beside them; none where no ink is solid, as on most pages. The solid ink's centres are grown
// once by the solid's own reach and the ground's together.
PixPtr Shades(PIX* ink, int shade)
{
    PixPtr centres(pixErodeCompBrickExtendDwa(nullptr, ink, shade, shade));
    l_int32 empty = 1;
    if (!centres || pixZero(centres.get(), &empty) != 0 || empty != 0)
        return nullptr;
    return PixPtr(pixDilateCompBrickExtendDwa(nullptr, centres.get(), 3 * shade, 3 * shade));
}

std::vector<Segment> Segments(PIX* ink, bool horizontal, int length, int dpi, const PixelBox& region, PIX* shades)
{
    const int thick = std::max(2, dpi / MAX_THICK_PER_INCH);
    const int longThick = std::max(thick, dpi / MAX_LONG_THICK_PER_INCH);
    const int longLength = dpi / LONG_RULE_PER_INCH;
    PixPtr opened(horizontal ? pixOpenCompBrickExtendDwa(nullptr, ink, length, 1)
                             : pixOpenCompBrickExtendDwa(nullptr, ink, 1, length));
    std::vector<Segment> segments;
    if (!opened)
        return segments;
    // A rule that runs into a shade (a grid's shaded cells) is the part of it outside the shade.
    if (shades != nullptr)
        pixSubtract(opened.get(), opened.get(), shades);
    for (const PixelBox& piece : PieceBoxes(opened.get(), region.left, region.top))
    {
        const int w = piece.Width();
        const int h = piece.Height();
        const int along = horizontal ? w : h;
        const int across = horizontal ? h : w;
        const bool thin = along >= length && across <= (along >= longLength ? longThick : thick);
        if (thin)
            segments.push_back({piece, horizontal});
    }
    return segments;
}

// A stroke of a large letter is as long as a short rule, but the letter it belongs to is wide across it and
// is no drawing of rules: an underline may carry the descenders it touches, a grid is mostly empty. The shaded
// cells of a grid are no strokes of its drawing: what a piece covers is measured without its shades.
struct InkPieces
{
    BOXA* boxes = nullptr;
    PIXA* pieces = nullptr;
    PIX* shades = nullptr; // of the same ink, or null
    mutable std::vector<std::optional<double>> fills;
    InkPieces(PIX* ink, PIX* inkShades) : shades(inkShades)
    {
        boxes = pixConnComp(ink, &pieces, 8);
        fills.resize(static_cast<size_t>(Count()));
    }
    ~InkPieces()
    {
        boxaDestroy(&boxes);
        pixaDestroy(&pieces);
    }
    InkPieces(const InkPieces&) = delete;
    InkPieces& operator=(const InkPieces&) = delete;

    int Count() const { return boxes != nullptr ? boxaGetCount(boxes) : 0; }
    // The part of the piece's box that its strokes cover, its shades left out.
    double StrokeFill(int i) const
    {
        std::optional<double>& fill = fills[static_cast<size_t>(i)];
        if (fill)
            return *fill;
        fill = 1;
        PixPtr piece(pixaGetPix(pieces, i, L_COPY));
        if (!piece)
            return *fill;
        if (shades != nullptr)
        {
            const PixelBox box = Box(i);
            pixRasterop(piece.get(), 0, 0, box.Width(), box.Height(), PIX_DST & PIX_NOT(PIX_SRC), shades, box.left,
                        box.top);
        }
        l_float32 covered = 1;
        if (pixForegroundFraction(piece.get(), &covered) == 0)
            fill = covered;
        return *fill;
    }

    // The box of the piece, in the ink's own coordinates.
    PixelBox Box(int i) const
    {
        l_int32 x = 0;
        l_int32 y = 0;
        l_int32 w = 0;
        l_int32 h = 0;
        boxaGetBoxGeometry(boxes, i, &x, &y, &w, &h);
        return {x, y, x + w, y + h};
    }
};

bool IsRuleInk(const InkPieces& ink, const Segment& s, const PixelBox& region, int length)
{
    const int x = s.box.CentreX() - region.left;
    const int y = s.box.CentreY() - region.top;
    for (int i = 0; i < ink.Count(); ++i)
    {
        const PixelBox box = ink.Box(i);
        if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
            continue;
        PixPtr piece(pixaGetPix(ink.pieces, i, L_CLONE));
        l_uint32 value = 0;
        if (!piece || pixGetPixel(piece.get(), x - box.left, y - box.top, &value) != 0 || value == 0)
            continue;
        const int along = s.horizontal ? s.box.Width() : s.box.Height();
        const int across = s.horizontal ? box.Height() : box.Width();
        if (along >= MIN_RULE_OVER_INK * across)
            return true;
        return box.Width() >= length && box.Height() >= length && ink.StrokeFill(i) <= MAX_DRAWING_FILL;
    }
    return false;
}

// An upright stroke with other ink level beside it, closer than half its length and than a tenth of an inch, is
// a letter among letters: the "l" of a heading. A rule in a margin stands further from the text it marks.
bool StandsAmongLetters(const InkPieces& ink, const Segment& s, const PixelBox& region, int dpi)
{
    const int length = s.box.Height();
    if (s.horizontal || length > dpi / MAX_LETTER_STROKE_PER_INCH)
        return false;
    const int reach = std::min(length / 2, dpi / LETTER_GAP_PER_INCH);
    const PixelBox stroke{s.box.left - region.left, s.box.top - region.top, s.box.right - region.left,
                          s.box.bottom - region.top};
    for (int i = 0; i < ink.Count(); ++i)
    {
        const PixelBox piece = ink.Box(i);
        const int h = piece.Height();
        const int gap = std::max(piece.left - stroke.right, stroke.left - piece.right);
        const int level = std::min(piece.bottom, stroke.bottom) - std::max(piece.top, stroke.top);
        if (gap >= 0 && gap <= reach && h * MAX_STROKE_OVER_NEIGHBOUR >= length && level * MIN_LEVEL_PARTS >= h)
            return true;
    }
    return false;
}

bool Meet(const Segment& a, const Segment& b, int join)
{
    const PixelBox grown{a.box.left - join, a.box.top - join, a.box.right + join, a.box.bottom + join};
    return !Intersection(grown, b.box).Empty();
}

// Groups of rules that meet, each in segment order.
std::vector<std::vector<int>> Drawings(const std::vector<Segment>& segments, int join)
{
    std::vector<int> parent(segments.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j)
            if (segments[i].horizontal != segments[j].horizontal && Meet(segments[i], segments[j], join))
                parent[root(static_cast<int>(j))] = root(static_cast<int>(i));
    std::vector<std::vector<int>> groups;
    std::vector<int> groupOf(segments.size(), -1);
    for (size_t i = 0; i < segments.size(); ++i)
    {
        int& group = groupOf[root(static_cast<int>(i))];
        if (group < 0)
        {
            group = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[group].push_back(static_cast<int>(i));
    }
    return groups;
}

// The distinct positions of the rules, rules closer than `join` being one.
std::vector<int> Positions(std::vector<int> centres, int join)
{
    std::sort(centres.begin(), centres.end());
    std::vector<int> positions;
    for (const int c : centres)
        if (positions.empty() || c - positions.back() > join)
            positions.push_back(c);
    return positions;
}

// Whether the segment is a rule along x = position (vertical) or y = position (horizontal) that passes the point
// `across` of the other axis.
bool Passes(const Segment& s, bool vertical, int position, int across, int join)
{
    if (s.horizontal == vertical)
        return false;
    const PixelBox& b = s.box;
    if (vertical)
        return std::abs(b.CentreX() - position) <= join && b.top - join <= across && across <= b.bottom + join;
    return std::abs(b.CentreY() - position) <= join && b.left - join <= across && across <= b.right + join;
}

// Whether a rule of the drawing runs along x = position (vertical) or y = position (horizontal) at the point
// `across` of the other axis.
bool Drawn(const std::vector<Segment>& segments, const std::vector<int>& drawing, bool vertical, int position,
           int across, int join)
{
    return std::ranges::any_of(drawing, [&](int i) { return Passes(segments[i], vertical, position, across, join); });
}

// Cells: positions joined across every border that no rule draws, widened to whole rectangles. Each position
// that no cell holds yet starts one, which grows to the right and then down.
class CellLayout
{
public:
    CellLayout(const Grid& grid, const std::vector<Segment>& segments, const std::vector<int>& drawing, int join)
        : m_grid(grid), m_segments(segments), m_drawing(drawing), m_join(join),
          m_rows(static_cast<int>(grid.rows.size()) - 1), m_cols(static_cast<int>(grid.cols.size()) - 1),
          m_taken(m_rows, std::vector<bool>(m_cols, false))
    {
    }

    std::vector<Grid::Span> Cells()
    {
        std::vector<Grid::Span> cells;
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < m_cols; ++c)
                if (!m_taken[r][c])
                    cells.push_back(CellFrom(r, c));
        return cells;
    }

private:
    Grid::Span CellFrom(int row, int col)
    {
        Grid::Span span{row, row, col, col};
        GrowRight(span);
        GrowDown(span);
        Take(span);
        return span;
    }

    // Across each free position whose left border no rule draws at the height of the row's middle.
    void GrowRight(Grid::Span& span) const
    {
        const int midY = (m_grid.rows[span.rowLow] + m_grid.rows[span.rowLow + 1]) / 2;
        while (span.colHigh + 1 < m_cols && !m_taken[span.rowLow][span.colHigh + 1] &&
               !Drawn(m_segments, m_drawing, true, m_grid.cols[span.colHigh + 1], midY, m_join))
            ++span.colHigh;
    }

    // Across each row free over the cell's width whose top border no rule draws at the cell's middle.
    void GrowDown(Grid::Span& span) const
    {
        const int midX = (m_grid.cols[span.colLow] + m_grid.cols[span.colHigh + 1]) / 2;
        while (span.rowHigh + 1 < m_rows && RowFree(span, span.rowHigh + 1) &&
               !Drawn(m_segments, m_drawing, false, m_grid.rows[span.rowHigh + 1], midX, m_join))
            ++span.rowHigh;
    }

    bool RowFree(const Grid::Span& span, int row) const
    {
        const auto& taken = m_taken[row];
        return std::none_of(taken.begin() + span.colLow, taken.begin() + span.colHigh + 1, [](bool t) { return t; });
    }

    void Take(const Grid::Span& span)
    {
        for (int r = span.rowLow; r <= span.rowHigh; ++r)
            for (int c = span.colLow; c <= span.colHigh; ++c)
                m_taken[r][c] = true;
    }

    const Grid& m_grid;
    const std::vector<Segment>& m_segments;
    const std::vector<int>& m_drawing;
    int m_join;
    int m_rows;
    int m_cols;
    std::vector<std::vector<bool>> m_taken;
};

std::optional<Grid> GridOf(const std::vector<Segment>& segments, const std::vector<int>& drawing, int join, int minCell)
{
    std::vector<int> ys;
    std::vector<int> xs;
    for (const int i : drawing)
        (segments[i].horizontal ? ys : xs)
            .push_back(segments[i].horizontal ? segments[i].box.CentreY() : segments[i].box.CentreX());
    Grid grid;
    grid.rows = Positions(ys, std::max(join, minCell));
    grid.cols = Positions(xs, std::max(join, minCell));
    if (grid.rows.size() < 2 || grid.cols.size() < 2)
        return std::nullopt;
    grid.cells = CellLayout(grid, segments, drawing, join).Cells();
    return grid;
}

} // namespace

Rules FindRules(PIX* binary, const PixelBox& region, int dpi)
{
    Rules rules;
    const PixPtr crop = Crop(binary, region);
    rules.ink.reset(pixCopy(nullptr, binary));
    if (!crop || !rules.ink)
        return rules;
    const int length = std::max(8, dpi / MIN_RULE_PER_INCH);
    const int join = std::max(2, dpi / JOIN_PER_INCH);
    const PixPtr shades = Shades(crop.get(), std::max(3, dpi / SHADE_PER_INCH));
    std::vector<Segment> segments = Segments(crop.get(), true, length, dpi, region, shades.get());
    const std::vector<Segment> vertical = Segments(crop.get(), false, length, dpi, region, shades.get());
    segments.insert(segments.end(), vertical.begin(), vertical.end());
    {
        const InkPieces pieces(crop.get(), shades.get());
        std::erase_if(segments, [&](const Segment& s) { return !IsRuleInk(pieces, s, region, length); });
        const std::vector<Segment> found = segments;
        std::erase_if(segments,
                      [&](const Segment& s)
                      {
                          const bool meets =
                              std::ranges::any_of(found, [&](const Segment& o)
                                                  { return o.horizontal != s.horizontal && Meet(s, o, join); });
                          return !meets && StandsAmongLetters(pieces, s, region, dpi);
                      });
    }

    for (const auto& drawing : Drawings(segments, join))
    {
        std::optional<Grid> grid = GridOf(segments, drawing, join, dpi / MIN_CELL_PER_INCH);
        if (grid && grid->rows.size() == 2 && grid->cols.size() == 2)
            rules.frames.push_back(grid->Box());
        else if (grid)
            rules.grids.push_back(std::move(*grid));
        else
            for (const int i : drawing)
            {
                const PixelBox& b = segments[i].box;
                if (segments[i].horizontal)
                    rules.lines.push_back({b.left, b.CentreY(), b.right, b.CentreY(), b.Height()});
                else
                    rules.lines.push_back({b.CentreX(), b.top, b.CentreX(), b.bottom, b.Width()});
            }
    }
    // The rules leave the ink that the engine reads, so that they are not read as dashes.
    for (const Segment& s : segments)
    {
        const PixelBox& b = s.box;
        pixRasterop(rules.ink.get(), b.left - 1, b.top - 1, b.Width() + 2, b.Height() + 2, PIX_CLR, nullptr, 0, 0);
    }
    for (Grid& grid : TablesRuledAcross(rules.ink.get(), region, dpi, rules.lines))
        rules.grids.push_back(std::move(grid));
    return rules;
}

} // namespace quib
