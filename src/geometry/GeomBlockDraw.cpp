// GeomBlock: placement, draw, extents and the finding or creating of the block record from the drawing file
// the part names. The file name comes from the drawing, so it is confined to the part's library folder.
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "frame/ICallbackARX.h"
#include "geometry/GeomBlock.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/acutads.h"

#include <set>
#include <string>

namespace
{
// The host status answered when there is nothing to find or create from.
constexpr Acad::ErrorStatus kNothingToCreate = static_cast<Acad::ErrorStatus>(76);
// The name under which the product creates an anonymous block.
const wchar_t kAnonymousBlockName[] = L"*U";

// A file name from the drawing that stays below the folder it is joined to: not rooted, no drive, device,
// stream or scheme form (no colon at all) and no step up (a segment of dots and blanks holding "..", which
// the file system reads as the parent).
bool StaysInsideFolder(const CString& name)
{
    if (name.IsEmpty() || name[0] == L'\\' || name[0] == L'/' || name.Find(L':') >= 0)
        return false;
    const std::wstring text(static_cast<const wchar_t*>(name));
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find_first_of(L"\\/", start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring segment = text.substr(start, end - start);
        if (segment.find(L"..") != std::wstring::npos &&
            segment.find_first_not_of(L". ") == std::wstring::npos)
            return false;
        start = end + 1;
    }
    return true;
}

// A path with a share ("\\\\server") or a drive ("C:") at its start.
bool IsAbsolutePath(const CString& name)
{
    return (name.GetLength() >= 2 && name[0] == L'\\' && name[1] == L'\\') ||
           (name.GetLength() >= 2 && name[1] == L':');
}

// A refused name is told once while the module is loaded.
void ReportRefusedPath(const CString& name)
{
    static std::set<std::wstring> told;
    if (!told.insert(static_cast<const wchar_t*>(name)).second)
        return;
    acutPrintf(L"\nThe block file \"%s\" is outside the library folder and is not loaded.", name);
}
} // namespace

void GeomBlock::EvaluateData(AcGeMatrix3d& placement) const
{
    if (m_pOwner == nullptr)
        return;
    const SymbolMap& symbols = *OwnerSymbols();
    AcGePoint3d position;
    ScriptEngine::GetPointFromString(symbols, m_strPosition, position);
    const AcGeVector3d xAxis = EvaluateUnitVector(symbols, m_strXDirection, AcGeVector3d::kXAxis);
    const AcGeVector3d normal = EvaluateUnitVector(symbols, m_strNormal, AcGeVector3d::kZAxis);
    placement.setCoordSystem(position, xAxis, normal.crossProduct(xAxis).normal(), normal);
}

void GeomBlock::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d&, const bool&, const bool&,
                     TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || m_idBlockRecord.isNull() || !m_idBlockRecord.isValid())
        return;
    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr)
        return;
    AcGeMatrix3d placement;
    EvaluateData(placement);
    geometry->pushModelTransform(placement);
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, m_idBlockRecord, AcDb::kForRead) == Acad::eOk)
    {
        AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(object);
        if (block != nullptr && DrawsBody(drawType))
        {
            // Whatever the block's entities throw while drawing ends their draw, not the part's.
            try
            {
                geometry->draw(block);
            }
            catch (...)
            {
            }
        }
        object->close();
    }
    geometry->popModelTransform();
}

GeomBlock::BlockPath GeomBlock::ResolveBlockPath(CString& path) const
{
    CString name = m_strBlockSource;
    if (name[0] == L'[')
    {
        const CString symbol = name.Mid(1, name.GetLength() - 2);
        const Parameter* parameter = m_pOwner->GetParameterSymbol(symbol);
        name = parameter != nullptr ? parameter->ValueAsString() : symbol;
    }
    if (IsAbsolutePath(name))
    {
        // Matched against the blocks already in the drawing as written; never loaded from the file.
        path = name;
        return kSearchOnly;
    }
    if (!StaysInsideFolder(name))
    {
        ReportRefusedPath(name);
        return kRefused;
    }
    path = name;
    if (ICallbackARX* product = TKVREntity::GetCallbackARX())
        path = product->GetLibraryFolder(m_pOwner->m_strLibrary) + name;
    return kLoadable;
}

Acad::ErrorStatus GeomBlock::CreateBlockTableRecord()
{
    if (m_pOwner == nullptr || !m_idBlockRecord.isNull() || m_strBlockSource.IsEmpty())
        return kNothingToCreate;
    CString path;
    const BlockPath resolved = ResolveBlockPath(path);
    if (resolved == kRefused)
        return Acad::eInvalidInput;
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (database == nullptr)
        return kNothingToCreate;

    // A block made from this file before carries the path as its comments.
    Acad::ErrorStatus status = Acad::eOk;
    AcDbBlockTable* table = nullptr;
    status = database->getBlockTable(table, AcDb::kForRead);
    if (status == Acad::eOk)
    {
        AcDbBlockTableIterator* iterator = nullptr;
        status = table->newIterator(iterator);
        for (; status == Acad::eOk && iterator != nullptr && !iterator->done(); iterator->step())
        {
            AcDbBlockTableRecord* record = nullptr;
            status = iterator->getRecord(record, AcDb::kForRead);
            if (status != Acad::eOk)
                break;
            const ACHAR* comments = nullptr;
            record->comments(comments);
            const bool found = path.CompareNoCase(comments) == 0;
            if (found)
                m_idBlockRecord = record->objectId();
            record->close();
            if (found)
                break;
        }
        delete iterator;
        table->close();
    }
    if (!m_idBlockRecord.isNull())
        return status;
    if (resolved == kSearchOnly)
    {
        ReportRefusedPath(path);
        return Acad::eInvalidInput;
    }
    ICallbackARX* product = TKVREntity::GetCallbackARX();
    if (product == nullptr)
        return status;

    status = product->CreateBlockFromFile(kAnonymousBlockName, path, database, m_idBlockRecord);
    if (status != Acad::eOk || m_idBlockRecord.isNull())
        return status;
    // The comments let the next search find the block instead of loading the file again.
    AcDbObject* object = nullptr;
    status = acdbOpenObject(object, m_idBlockRecord, AcDb::kForWrite);
    if (status != Acad::eOk)
        return status;
    if (AcDbBlockTableRecord* record = AcDbBlockTableRecord::cast(object))
        status = record->setComments(path);
    object->close();
    return status;
}

void GeomBlock::GetExtents(AcDbExtents& extents) const
{
    if (m_idBlockRecord.isNull() || !m_idBlockRecord.isValid() || m_pOwner == nullptr)
        return;
    // Inserted as Draw draws it: under the geometry's own position and axes within the part.
    AcGeMatrix3d placement;
    EvaluateData(placement);
    AcDbBlockReference insert(AcGePoint3d::kOrigin, m_idBlockRecord);
    insert.transformBy(m_pOwner->WcsXform() * placement);
    AcDbExtents inserted;
    if (insert.getGeomExtents(inserted) == Acad::eOk)
        extents = inserted;
}
