// NestedMemberDraw: the display rules of the named members of hangers and trusses.
#include "geometry/NestedMemberDraw.h"

#include "frame/ICallbackARX.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/SetDisplayOverride.h"

// Decides whether a nested extrusion is drawn and with which traits, then hands it to the member's
// own draw. Both overrides are locals that last until the function returns, so the traits changed
// for a named member hold during its draw and are put back afterwards, on the early returns too.
void DrawNestedMember(const GeomExtrusion& member, AcGiCommonDraw* draw, AcDbDatabase* database, int gsMarker,
                      const AcGeVector3d& viewDir, bool planView, bool hideOrShade, const SymbolMap& map,
                      const AcGeMatrix3d& matrix)
{
    if (member.m_strName.IsEmpty())
    {
        member.Draw(draw, gsMarker, viewDir, planView, hideOrShade, map, matrix);
        return;
    }
    const SetDisplayOverride hiddenLines(draw, L"HiddenLines", database, false);
    const SetDisplayOverride own(draw, member.m_strName, database, true);
    if (!own.IsDisplayed() && !TKVREntity::InInterferenceCheckDraw())
        return;
    // All three must hold before the product is asked; a null product then counts as a refusal.
    if (!TKVREntity::InHLRRun() && hiddenLines.IsDisplayed() && planView)
    {
        ICallbackARX* product = TKVREntity::GetCallbackARX();
        if (product == nullptr || !product->DrawAllGeometry())
            return;
    }
    member.Draw(draw, gsMarker, viewDir, planView, hideOrShade, map, matrix);
}
