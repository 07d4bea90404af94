// DocData: what the kept proxy graphics of its custom entities were drawn from. The host makes an entity's
// graphics again when the entity or an object its drawing opened changed; the settings working copy and the
// connection graph are this data's, so a change of them that reaches an entity's drawing is recorded here
// as a graphics change of the entity, at the start of each save, by comparing digests of what the drawing
// reads with those of the last save (or of the file read).
#include "document/DocData.h"

#include "annotation/TKVRMLeader.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "document/EventReactor.h"
#include "part/FlagScope.h"
#include "part/TKVREntity.h"

#include <unordered_set>

void DocData::TakeDrawingInputsAsRead()
{
    DrawingInputs inputs;
    inputs.settingsKnown = FiledSettingsDigest(inputs.settings);
    GetEntitySystem()->RecordDigestsByPart(inputs.records);
    m_drawingInputs = std::move(inputs);
}

bool DocData::FiledSettingsDigest(std::uint64_t& digest) const
{
    bool created = false;
    const AcDbObjectId id = TKVRDrawingSettings::GetDrawingSettingsId(false, created, m_pDatabase);
    const AcDbObjectPointer<TKVRDrawingSettings> filed(id, AcDb::kForRead);
    return filed.openStatus() == Acad::eOk && filed->DrawingDigest(digest);
}

bool DocData::SettingsDrawnMayBeKept() const
{
    return m_pDatabase != nullptr && m_pDatabase == acdbHostApplicationServices()->workingDatabase() &&
           (!IsDatabaseBeingSaved(m_pDatabase) || m_bDrawnSettingsFiled);
}

void DocData::RecordChangedGraphics()
{
    if (m_pDatabase == nullptr)
        return;
    DrawingInputs now;
    const TKVRDrawingSettings* copy = GetDrawingSettings(false);
    now.settingsKnown = copy != nullptr && copy->DrawingDigest(now.settings);
    GetEntitySystem()->RecordDigestsByPart(now.records);

    // The settings object as the save will write it.
    std::uint64_t filed = 0;
    m_bDrawnSettingsFiled = now.settingsKnown && FiledSettingsDigest(filed) && filed == now.settings;

    AcDbObjectIdArray changed;
    const bool settingsChanged = !m_drawingInputs.has_value() || !m_drawingInputs->settingsKnown ||
                                 !now.settingsKnown || m_drawingInputs->settings != now.settings;
    if (settingsChanged)
        CollectSettingsReaders(changed);
    else
    {
        const auto& before = m_drawingInputs->records;
        for (const auto& [part, digest] : now.records)
            if (const auto found = before.find(part); found == before.end() || found->second != digest)
                changed.append(part);
        for (const auto& [part, digest] : before)
            if (!now.records.contains(part))
                changed.append(part);
    }
    m_drawingInputs = std::move(now);

    // The parts opened here change nothing else when they close.
    const FlagScope updating(m_bUpdatingParts, true);
    for (const AcDbObjectId& id : changed)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk)
            continue;
        if (const TKVREntity* part = TKVREntity::cast(entity.object()); part != nullptr && settingsChanged)
            part->DropSettingsCaches();
        entity->recordGraphicsModified();
    }
}

// The entities of every block (model and paper space among them), and the parts the graph names.
void DocData::CollectSettingsReaders(AcDbObjectIdArray& ids) const
{
    std::unordered_set<AcDbObjectId> seen;
    const auto add = [&](const AcDbObjectId& id)
    {
        const AcRxClass* cls = id.isNull() ? nullptr : id.objectClass();
        if (cls == nullptr || seen.contains(id))
            return;
        bool reads = cls->isDerivedFrom(TKVREntity::desc());
        if (!reads && cls->isDerivedFrom(TKVRMLeader::desc()))
        {
            const AcDbObjectPointer<TKVRMLeader> annotation(id, AcDb::kForRead);
            reads = annotation.openStatus() == Acad::eOk && annotation->DrawsFromDrawingSettings();
        }
        if (reads)
        {
            seen.insert(id);
            ids.append(id);
        }
    };
    AcDbBlockTable* table = nullptr;
    if (m_pDatabase->getBlockTable(table, AcDb::kForRead) == Acad::eOk)
    {
        AcDbBlockTableIterator* blocks = nullptr;
        if (table->newIterator(blocks) == Acad::eOk && blocks != nullptr)
            for (; !blocks->done(); blocks->step())
            {
                AcDbBlockTableRecord* block = nullptr;
                if (blocks->getRecord(block, AcDb::kForRead) != Acad::eOk)
                    continue;
                AcDbBlockTableRecordIterator* entities = nullptr;
                if (block->newIterator(entities) == Acad::eOk && entities != nullptr)
                    for (; !entities->done(); entities->step())
                    {
                        AcDbObjectId id;
                        if (entities->getEntityId(id) == Acad::eOk)
                            add(id);
                    }
                delete entities;
                block->close();
            }
        delete blocks;
        table->close();
    }
    if (m_pEntitySystem != nullptr)
        for (int i = 0; i < m_pEntitySystem->Count(); ++i)
        {
            Connection record;
            m_pEntitySystem->GetConnection(i, record);
            add(record.m_entityId1);
            add(record.m_entityId2);
        }
}
