// GiSheet: one drawing sheet of a drawing's model space: the top, front and right views in the hidden-line
// style and the isometric view shaded, in third-angle order (top above front, right beside front, the
// isometric view in the free corner), all at one common scale, the largest at which every view fits its
// place; each view labelled under it, the whole inside a frame with a title strip.
#pragma once

#include "gi/GiRenderer.h"
#include "rx/AcadErrorStatus.h"

#include <array>
#include <string>

class AcDbDatabase;

struct GiSheetOptions
{
    // The page in points: A3 landscape.
    int width = 1191;
    int height = 842;
    // Hidden edges of the orthographic views are dashed; false leaves them out.
    bool showHidden = true;
    // Shown in the title strip (the drawing's name).
    std::string title;
};

class GiSheet
{
public:
    // The views in the order they are laid out.
    static constexpr std::array<GiViewKind, 4> kViews = {GiViewKind::kTop, GiViewKind::kIso,
                                                         GiViewKind::kFront, GiViewKind::kRight};

    GiSheet() = default;
    GiSheet(const GiSheet&) = delete;
    GiSheet& operator=(const GiSheet&) = delete;

    // Regenerates the four views of the drawing and lays the page out. Answers the failure to read model
    // space or an unusable page size (eInvalidInput).
    Acad::ErrorStatus Build(AcDbDatabase& database, const GiSheetOptions& options);

    const GiPage& Page() const { return m_page; }
    // The views' common scale in page units per drawing unit.
    double Scale() const { return m_scale; }
    // Model-space entities drawn.
    int Entities() const { return m_entities; }

private:
    std::array<GiViewContent, 4> m_contents;
    GiPage m_page;
    double m_scale = 0.0;
    int m_entities = 0;
};
