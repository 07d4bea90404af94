// SpoolTable: places a spool's parts list as a host table on a sheet or in model space, and deletes it.
// Made on the stack for one operation on one spool and one view definition; never filed. The table is
// built here and appended to the drawing by the product's main application.
#pragma once

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "mfc/Afx.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/ModelSpaceOrExisting2dView.h"

class SpoolDetails;
class TKVRHLRView;
namespace Dorvantix::Spool
{
class View;
}

class SpoolTable
{
public:
    // Annotation type of the item-number balloons (spool tags) of a view.
    static constexpr int kSpoolTagAnnotationType = 12;
    static constexpr double m_dTextHeightFudgeFactor = 1.125;
    static constexpr double k_doubleTolerance = 1e-7;
    // Error texts of the last operation.
    static CStringArray m_saErrorMsgs;
    static constexpr const wchar_t* kTableName = L"PipeSpoolTable";
    static constexpr const wchar_t* kFailedToAddTable = L"Failed to add the table to the drawing.";

    // The entity is kept only while it is open for write; otherwise the view's entity is opened for read
    // when needed.
    SpoolTable(SpoolDetails* spool = nullptr, Dorvantix::Spool::View* view = nullptr,
               Dorvantix::Spool::ModelSpaceOrExisting2dView target = Dorvantix::Spool::kExisting2dView,
               TKVRHLRView* entity = nullptr);
    SpoolTable(const SpoolTable&) = default;
    SpoolTable& operator=(const SpoolTable&) = default;

    // The new table's id, placed by the matrix; null when the spool lists no item or the table could not
    // be added.
    AcDbObjectId InsertSpoolTable(const AcGeMatrix3d& placement);
    // Erases the table of the view's layout (or the active layout's); true when there was nothing to do.
    bool DeleteSpoolTable();
    TKVRDrawingSettings::UnitSystem GetUnitSystem() const { return m_eUnitSystem; }

    // The table style name for the target and scale.
    CString TableStyleName() const;
    double tableTextHeight() const;
    // Widest text of the column (header and every item) plus the width of "XX"; 0 for other columns.
    double tableColumnWidth(int column) const;

private:
    AcDbObjectId TableStyleId() const;
    TKVRHLRView* openHLRViewEntity(AcDb::OpenMode mode) const;
    void closeHLRViewEntity(TKVRHLRView* entity) const;

    CString m_strText;
    double m_dTextHeight = 0.0;
    double m_dScale = 1.0;
    TKVRDrawingSettings::UnitSystem m_eUnitSystem = TKVRDrawingSettings::kInches;
    AcDbObjectIdArray m_ids;
    SpoolDetails* m_pSpool = nullptr;
    AcDbObjectId m_hlrViewId;
    Dorvantix::Spool::View* m_pView = nullptr;
    Dorvantix::Spool::ModelSpaceOrExisting2dView m_eTarget = Dorvantix::Spool::kExisting2dView;
    TKVRHLRView* m_pEntity = nullptr;
};
