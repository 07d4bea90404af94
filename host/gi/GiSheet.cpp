// GiSheet: the regeneration of a sheet's four views and the layout of its page.
#include "gi/GiSheet.h"

#include "gi/GiModelView.h"

#include <algorithm>
#include <limits>

namespace
{
// Page layout in points: the frame's distance from the page's edge, the title strip's height, the band
// under each view that holds its label, and the free border around each view.
constexpr double kFrameInset = 20.0;
constexpr double kTitleStrip = 36.0;
constexpr double kLabelBand = 24.0;
constexpr double kViewMargin = 14.0;
constexpr double kFrameLine = 1.5;
constexpr double kStripLine = 1.0;
constexpr double kLabelHeight = 9.0;
constexpr double kTitleHeight = 12.0;
constexpr double kTextInset = 10.0;

const char* ViewLabel(GiViewKind kind)
{
    switch (kind)
    {
    case GiViewKind::kTop:
        return "TOP";
    case GiViewKind::kFront:
        return "FRONT";
    case GiViewKind::kRight:
        return "RIGHT";
    case GiViewKind::kIso:
        return "ISOMETRIC";
    }
    return "";
}

// Used both for regenerating a view and for drawing and fitting it, so the content always matches
// the style it is shown in.
GiRenderStyle SheetStyle(GiViewKind kind)
{
    return kind == GiViewKind::kIso ? GiRenderStyle::kShaded : GiRenderStyle::kHidden;
}
} // namespace

// Lays the page out in two passes: the first regenerates each view and finds its own fit, the
// second gives all views the smallest fit. Page() is complete only after eOk; a failed view
// returns with the page partly filled.
Acad::ErrorStatus GiSheet::Build(AcDbDatabase& database, const GiSheetOptions& options)
{
    m_page = GiPage();
    m_page.width = options.width;
    m_page.height = options.height;
    const double innerWidth = options.width - 2.0 * kFrameInset;
    const double innerHeight = options.height - 2.0 * kFrameInset - kTitleStrip;
    const double cellWidth = innerWidth / 2.0;
    const double cellHeight = innerHeight / 2.0;
    // Each view needs room left inside its margins: the page must be more than 96 wide and 180
    // high. The default 1191 × 842 gives cells of 575.5 × 383.
    if (!(cellWidth > 2.0 * kViewMargin) || !(cellHeight - kLabelBand > 2.0 * kViewMargin))
        return Acad::eInvalidInput;

    m_scale = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < kViews.size(); ++i)
    {
        const GiViewKind kind = kViews[i];
        GiModelViewCounts counts;
        const Acad::ErrorStatus es =
            GiMakeModelView(database, GiViewDirection(kind), SheetStyle(kind), m_contents[i], &counts);
        if (es != Acad::eOk)
            return es;
        // Assigned, not added up: each view regenerates the same model space, so a sum would count
        // entities four times.
        m_entities = counts.entities;

        const double left = kFrameInset + cellWidth * double(i % 2);
        const double top = kFrameInset + cellHeight * double(i / 2);
        GiPageView view;
        // The page points into m_contents, so it is usable only while this sheet lives and its
        // contents are not rebuilt.
        view.content = &m_contents[i];
        view.viewDir = GiViewDirection(kind);
        view.style = SheetStyle(kind);
        view.showHidden = options.showHidden;
        view.box = {{left, top, cellWidth, cellHeight - kLabelBand}, kViewMargin};
        m_page.views.push_back(view);
        // Half the capitals' height below the band's middle centres the text: in the default top
        // row the band spans 379 to 403 and the baseline is at 395.5.
        m_page.labels.push_back({ViewLabel(kind), left + kViewMargin,
                                 top + cellHeight - kLabelBand / 2.0 + kLabelHeight / 2.0, kLabelHeight});
        m_scale = std::min(m_scale, GiFitScale(m_contents[i], view.viewDir, view.style, view.box));
    }
    // Has to wait for the loop above, as the last view may still lower the scale. Fits of 2, 1.5,
    // 3 and 2.5 give 1.5 to all.
    for (GiPageView& view : m_page.views)
        view.scale = m_scale;

    const double stripTop = options.height - kFrameInset - kTitleStrip;
    m_page.frames.push_back(
        {{kFrameInset, kFrameInset, innerWidth, options.height - 2.0 * kFrameInset}, kFrameLine});
    m_page.frames.push_back({{kFrameInset, stripTop, innerWidth, kTitleStrip}, kStripLine});
    m_page.labels.push_back({options.title, kFrameInset + kTextInset,
                             stripTop + kTitleStrip / 2.0 + kTitleHeight / 2.0, kTitleHeight});
    return Acad::eOk;
}
