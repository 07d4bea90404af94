// The hidden-line service's engine (see AsdkHlrEngine.h): regenerate, compute, and turn the pieces into
// result curves.
#include "hlr/AsdkHlrEngine.h"

#include "db/AcDbCircle.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "gi/GiRecordingDraw.h"
#include "hlr/AsdkHlrCollector.h"
#include "hlr/HlrScene.h"
#include "modeler/AModelerGeometry.h"

#include <cmath>

namespace
{
// Angle of a vector in the plane of an arc, measured from the X axis the arbitrary-axis rule gives the
// normal (the convention of the host's arcs).
double ocsAngle(const AcGeVector3d& normal, const AcGeVector3d& v)
{
    const AModeler::Vector3d n = AModeler::Vector3d(normal.x, normal.y, normal.z).normalize();
    const AModeler::Vector3d ax = n.perpVector();
    const AModeler::Vector3d ay = n * ax;
    const AModeler::Vector3d w(v.x, v.y, v.z);
    return std::atan2(w % ay, w % ax);
}

AcDbEntity* makeCurve(const HlrCurvePiece& piece)
{
    switch (piece.kind)
    {
    case HlrCurvePiece::kLine:
        return new AcDbLine(piece.start, piece.end);
    case HlrCurvePiece::kCircle:
        return new AcDbCircle(piece.center, piece.normal, piece.radius);
    case HlrCurvePiece::kArc:
    {
        const double start = ocsAngle(piece.normal, piece.startVector);
        return new AcDbArc(piece.center, piece.normal, piece.radius, start, start + piece.sweepAngle);
    }
    }
    return nullptr;
}
} // namespace

AsdkHlrEngine::AsdkHlrEngine(const AcGePoint3d& target, const AcGeVector3d& direction, unsigned int flags)
    : m_target(target), m_direction(direction), m_flags(flags)
{
}

void AsdkHlrEngine::run(AsdkHlrCollector& collector)
{
    collector.clearOutput();
    const AcGeVector3d view = m_direction.isZeroLength() ? AcGeVector3d::kZAxis : m_direction.normal();
    HlrScene scene;
    std::vector<AcDbEntity*> sources;
    std::vector<AcDbObjectId> sourceIds;
    for (const AcDbObjectId& id : collector.m_ids)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk || entity == nullptr)
            continue;
        collector.m_openSources.push_back(entity);
        // The service draws its sources through its own contexts, as the platform's does: drawing code
        // tells them apart by their class and draws for the hidden-line result accordingly.
        GiRegenOptions options;
        options.regenType = kAcGiHideOrShadeCommand;
        options.contexts = GiDrawContexts::kHiddenLineService;
        options.database = entity->database();
        options.target = m_target;
        scene.addSource(RecordDrawable(entity, view, options));
        sources.push_back(entity);
        sourceIds.push_back(id);
    }
    for (const HlrCurvePiece& piece : scene.run(view))
    {
        const auto s = static_cast<size_t>(piece.source);
        collector.m_output.push_back(std::make_unique<AsdkHlrData>(
            sources[s], sourceIds[s], piece.marker,
            piece.visible ? AsdkHlrData::kVisible : AsdkHlrData::kHidden, makeCurve(piece)));
    }
}
