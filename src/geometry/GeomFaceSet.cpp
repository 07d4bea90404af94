// GeomFaceSet's evaluation and drawing: a host shell from the evaluated point list and face list, and in a
// body-only draw of a two-geometry part the rectangle of each connector.
#include "geometry/GeomFaceSet.h"

#include "connectivity/Connector.h"
#include "formula/ScriptEngine.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/AcGiCommonDraw.h"

#include <climits>

namespace
{
// A face list from a drawing is checked before it reaches the host: every loop count must fit in what is
// left of the list and every index must name one of the points.
bool IsValidFaceList(const AcArray<int>& faceList, int pointCount)
{
    const int size = faceList.length();
    for (int p = 0; p < size;)
    {
        const int n = faceList[p];
        if (n == 0 || n == INT_MIN)
            return false;
        const int count = n < 0 ? -n : n;
        if (count > size - p - 1)
            return false;
        for (int k = 1; k <= count; ++k)
        {
            if (faceList[p + k] < 0 || faceList[p + k] >= pointCount)
                return false;
        }
        p += count + 1;
    }
    return true;
}
} // namespace

void GeomFaceSet::EvaluateData(AcArray<AcGePoint3d>& points, AcArray<int>& faceList) const
{
    if (m_pOwner == nullptr)
        return;
    const SymbolMap& symbols = m_pOwner->GetParameterValueMap(false);
    ScriptEngine::GetPointArrayFromString(symbols, m_strPoints, points);
    ScriptEngine::GetIntArrayFromString(symbols, m_strFaceList, faceList);
}

void GeomFaceSet::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d&, const bool&, const bool&,
                       TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || m_pOwner == nullptr)
        return;
    AcArray<AcGePoint3d> points;
    AcArray<int> faceList;
    EvaluateData(points, faceList);
    // A shell needs more than three points and more than three face-list entries.
    if (points.length() > 3 && faceList.length() > 3 && DrawsBody(drawType) &&
        IsValidFaceList(faceList, points.length()))
        GeomHelper::DrawShell(draw, AcGeMatrix3d::kIdentity, static_cast<unsigned int>(points.length()),
                              points.asArrayPtr(), static_cast<unsigned int>(faceList.length()),
                              faceList.asArrayPtr(), nullptr, nullptr, nullptr, nullptr, true, false, nullptr,
                              nullptr);
    if (drawType == TKVREntity::kDrawBody && draw->rawGeometry() != nullptr)
        DrawConnectorOutlines(draw);
}

void GeomFaceSet::DrawConnectorOutlines(AcGiCommonDraw* draw) const
{
    // Only a part made of this face set and one geometry after it shows where its connectors are.
    const AcArray<GeomBase*>& geometries = m_pOwner->Geometries();
    if (geometries.length() != 2 || geometries[0] != this)
        return;
    const AcArray<Connector*>& connectors = m_pOwner->Connectors();
    for (int i = 0; i < connectors.length(); ++i)
    {
        const Connector* connector = connectors[i];
        AcGeMatrix3d frame;
        AcGePoint3d location;
        AcGeVector3d out;
        AcGeVector3d up;
        double firstSize = 0.0;
        double secondSize = 0.0;
        connector->EvaluateData(false, frame, location, out, up, firstSize, secondSize);
        AcGePoint3d outline[kConnectorOutlinePoints];
        GetConnectorOutline(location, out, up, firstSize, secondSize, outline);
        GeomHelper::DrawPolyline(draw, AcGeMatrix3d::kIdentity, kConnectorOutlinePoints, outline, nullptr,
                                 -1);
    }
}

void GeomFaceSet::GetConnectorOutline(const AcGePoint3d& location, const AcGeVector3d& out, AcGeVector3d up,
                                      double firstSize, double secondSize, AcGePoint3d outline[5])
{
    up = up.normal();
    const AcGeVector3d side = up.crossProduct(out).normal();
    outline[0] = location - side * (firstSize / 2.0) - up * (secondSize / 2.0);
    outline[1] = outline[0] + up * secondSize;
    outline[2] = outline[1] + side * firstSize;
    outline[3] = outline[2] - up * secondSize;
    outline[4] = outline[0];
}
