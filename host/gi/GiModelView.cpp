// GiModelView: model space regenerated for a style and passed through the hidden-line service.
#include "gi/GiModelView.h"

#include "db/AcDbArrays.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "gi/GiRecordingDraw.h"
#include "hlr/AsdkHlrCollector.h"
#include "hlr/AsdkHlrEngine.h"

namespace
{
// The hidden-line service's control flags: this host computes visible and hidden curves whatever they say.
constexpr unsigned int kHlrFlags = 0;

// One recorder serves all the entities, so their items join a single list in the order of the ids.
void Regenerate(AcDbDatabase& database, const AcDbObjectIdArray& ids, const AcGeVector3d& viewDir,
                AcGiRegenType regenType, GiDisplayList& list)
{
    GiRegenOptions options;
    options.regenType = regenType;
    options.database = &database;
    GiRecordingDraw recorder(list, options);
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk)
            continue;
        recorder.regen(entity, viewDir);
        entity->close();
    }
}

// Runs the hidden-line engine on the entities, then records each result curve along the same view
// direction and sorts its runs into the visible or the hidden edges.
void HideLines(const AcDbObjectIdArray& ids, const AcGeVector3d& viewDir, GiViewContent& content,
               GiModelViewCounts& counts)
{
    AsdkHlrCollector collector;
    collector.addEntities(ids);
    AsdkHlrEngine engine(AcGePoint3d::kOrigin, viewDir, kHlrFlags);
    engine.run(collector);
    for (int i = 0; i < collector.outputDataCount(); ++i)
    {
        const AsdkHlrData* data = collector.outputData(i);
        // An output without a result entity is skipped and counts in neither tally.
        if (data == nullptr || data->getResultEntity() == nullptr)
            continue;
        const bool visible = data->getVisibility() == AsdkHlrData::kVisible;
        GiEdgeRuns& target = visible ? content.visibleEdges : content.hiddenEdges;
        for (const GiDisplayItem& item : RecordDrawable(data->getResultEntity(), viewDir))
            target.append(item);
        // Counts one piece per result entity, however many items or runs its drawing gave.
        ++(visible ? counts.visiblePieces : counts.hiddenPieces);
    }
}
} // namespace

Acad::ErrorStatus GiMakeModelView(AcDbDatabase& database, const AcGeVector3d& viewDir, GiRenderStyle style,
                                  GiViewContent& content, GiModelViewCounts* counts)
{
    // Emptied before anything can fail, so an early return leaves no earlier view behind. The
    // caller's counts, by contrast, are written only on success.
    content = GiViewContent();
    GiModelViewCounts tally;
    AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
    if (space.openStatus() != Acad::eOk)
        return space.openStatus();
    // The entities in drawing order, erased ones left out.
    AcDbBlockTableRecordIterator* iterator = nullptr;
    const Acad::ErrorStatus es = space->newIterator(iterator);
    if (es != Acad::eOk)
        return es;
    AcDbObjectIdArray ids;
    for (; !iterator->done(); iterator->step())
    {
        AcDbObjectId id;
        if (iterator->getEntityId(id) == Acad::eOk)
            ids.append(id);
    }
    delete iterator;
    // The ids are all the later passes need, so model space is closed before the entities are
    // opened one by one.
    space.close();
    tally.entities = ids.length();

    // The two style tests are independent: wire fills only the shapes, hidden only the edges, and
    // shaded both.
    if (style != GiRenderStyle::kHidden)
        Regenerate(database, ids, viewDir,
                   style == GiRenderStyle::kShaded ? kAcGiShadedDisplay : kAcGiStandardDisplay,
                   content.shapes);
    if (style != GiRenderStyle::kWire)
        HideLines(ids, viewDir, content, tally);
    if (counts != nullptr)
        *counts = tally;
    return Acad::eOk;
}
