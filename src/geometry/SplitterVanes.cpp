// SplitterVanes: the splitter vanes of the radius fittings' plan views, drawn as the part's parameters ask.
#include "geometry/SplitterVanes.h"

#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "formula/SymbolMap.h"
#include "geometry/GeomHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "part/TKVREntity.h"
#include "win/WinCrt.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
const wchar_t* const kCountParameter = L"Splitter Vanes";
const wchar_t* const kDisplayParameter = L"Display Splitter Vanes";
const wchar_t* const kDisplayKey = L"SplitterVanes";
// A bend carries at most three vanes.
constexpr int kMaximumVanes = 3;
} // namespace

int SplitterVanes::RequestedCount(const TKVREntity& owner)
{
    const Parameter* count = owner.GetParameterNamed(kCountParameter);
    if (count == nullptr)
        return 0;
    const CString text = count->ValueAsString();
    if (text.IsEmpty())
        return 0;
    // Read wide so that a number beyond an int is told apart from one that fits.
    const std::int64_t value = _wtoi64(text);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

void SplitterVanes::Draw(AcGiCommonDraw* draw, const TKVREntity* owner, const AcGeMatrix3d& matrix,
                         std::initializer_list<Bend> bends)
{
    if (draw == nullptr || owner == nullptr)
        return;
    const int count = RequestedCount(*owner);
    if (count == 0)
        return;
    bool displayed = false;
    if (const Parameter* display = owner->GetParameterNamed(kDisplayParameter))
        ScriptEngine::GetBoolFromString(SymbolMap(), display->ValueAsString(), displayed);
    if (!displayed || count < 1 || count > kMaximumVanes || TKVREntity::InHLRRun())
        return;
    // Every radius is looked up before any vane is drawn: one missing parameter leaves the bend bare.
    std::vector<double> radii;
    radii.reserve(bends.size() * kMaximumVanes);
    for (const Bend& bend : bends)
    {
        for (int k = 0; k < kMaximumVanes; ++k)
        {
            const Parameter* radius = owner->GetParameterNamed(bend.radiusNames[k]);
            if (radius == nullptr)
                return;
            radii.push_back(radius->ValueAsDouble());
        }
    }
    const SetDisplayOverride display(draw, kDisplayKey, owner->database(), true);
    if (!display.IsDisplayed())
        return;
    for (int k = 0; k < count; ++k)
    {
        std::size_t b = 0;
        for (const Bend& bend : bends)
        {
            const double radius = radii[b * kMaximumVanes + static_cast<std::size_t>(k)];
            ++b;
            if (!(radius > 0.0) || !std::isfinite(radius))
                continue;
            GeomHelper::DrawCircularArc(draw, matrix, bend.centre, radius, bend.normal, bend.startDirection,
                                        bend.sweep, kAcGiArcSimple);
        }
    }
}
