// ICallbackARX: the interface through which the module asks the product's main application for texts,
// command names and settings and tells it of changes. The main application implements it and hands it in;
// while it is absent every call is skipped and the caller's default applies.
//
// The order of the operations is the interface's layout and must not change. Operations the module never
// calls keep their slots.
#pragma once

#include "db/AcDbArrays.h"
#include "ge/AcGeVector3d.h"
#include "mfc/Afx.h"
#include "rx/AcArray.h"
#include "rx/AcString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbObject;
class AcGeExtents3d;
class Parameter;
class TKVRDrawingSettings;
class TKVREntity;
class JointDetails;

class ICallbackARX
{
public:
    virtual ~ICallbackARX() = default;

    // 0: true draws named geometries and insulation in full.
    virtual bool DrawAllGeometry() = 0;
    // 1: the current view direction.
    virtual AcGeVector3d GetViewDirection() = 0;
    // 2: jig text size; a jig's text height is this times 0.025.
    virtual double GetJigTextSize() = 0;
    // 3: not called by the module.
    virtual void Reserved3() = 0;
    // 4: prefix of a relative block-file path of the library.
    virtual CString GetLibraryFolder(const CString& library) = 0;
    // 5: creates an anonymous block ("*U") from a drawing file; eOk and the new block record's id.
    virtual Acad::ErrorStatus CreateBlockFromFile(const wchar_t* blockName, const CString& path,
                                                  AcDbDatabase* database, AcDbObjectId& blockId) = 0;
    // 6: a model-space object was appended, changed or erased.
    virtual void ModelSpaceObjectChanged(const AcDbObject* object) = 0;
    // 7: the ids that the running command moves itself.
    virtual void GetIdsMovedByCommand(AcDbObjectIdArray& ids) = 0;
    // 8: a non-empty text allows the product dictionary to be created in the drawing.
    virtual CString ConfirmProductDictionary(AcDbDatabase* database) = 0;
    // 9: fills a new settings object; true keeps it in the drawing.
    virtual bool FillDrawingSettings(AcDbDatabase* database, TKVRDrawingSettings* settings) = 0;
    // 10: copies parameters from one part to another.
    virtual bool InheritParameters(TKVREntity* source, const CString& sourceText, TKVREntity* target,
                                   const CString& targetText, bool flag) = 0;
    // 11: a grip of the part was moved.
    virtual void GripMoved(TKVREntity* part, const CString& text1, const CString& text2) = 0;
    // 12: the drawing's next item number changed.
    virtual void NextItemNumberChanged(Adesk::UInt32 nextItemNumber) = 0;
    // 13: display text of a parameter value.
    virtual CString FormatParameterValue(const Parameter* parameter, int drawingUnits, int partUnits,
                                         bool flag) = 0;
    // 14: text of a pipe-gap tag.
    virtual CString GetPipingGapTagText(double gap, int drawingUnits, int partUnits) = 0;
    // 15: sets the part's hidden-by ids and found flag.
    virtual void FindHidingParts(TKVREntity* part) = 0;
    // 16: the running command's name, empty when none.
    virtual CString GetActiveCommandName() = 0;
    // 17 to 23: annotation texts.
    virtual CString GetTopBottomAnnotationText(const TKVREntity* part, int unitSystem, int precision) = 0;
    virtual CString GetDropRiseAnnotationText(const TKVREntity* part, int unitSystem, CString& text,
                                              int precision) = 0;
    virtual CString GetCrossSectionAnnotationText(const TKVREntity* part, int unitSystem, bool& flag,
                                                  int precision) = 0;
    virtual CString GetEndCapAnnotationText() = 0;
    virtual CString GetElevationAnnotationText(const TKVREntity* part, int unitSystem, bool& flag,
                                               int precision) = 0;
    virtual CString GetPointElevationAnnotationText(const TKVREntity* part, int unitSystem, bool& flag,
                                                    int precision) = 0;
    virtual CString GetOffsetAnnotationText(const TKVREntity* part, int unitSystem, int precision) = 0;
    // 24: a grip changed the parameter of this symbol.
    virtual void ParameterChangedByGrip(TKVREntity* part, const CString& symbol) = 0;
    // 25 to 28: not called by the module.
    virtual void Reserved25() = 0;
    virtual void Reserved26() = 0;
    virtual void Reserved27() = 0;
    virtual void Reserved28() = 0;
    // 29: the part may be annotated automatically.
    virtual void AutoAnnotatePart(const AcDbObjectId& partId) = 0;
    // 30 to 33: the part's catalogue details in the given unit system, filled into the part's own outputs.
    virtual void GetTieRodDetails(const TKVREntity* part, int unitSystem, CStringArray& first,
                                  CStringArray& second, AcArray<int>& numbers, CStringArray& third,
                                  CStringArray& fourth) = 0;
    virtual void GetReinforcementDetails(const TKVREntity* part, int unitSystem, CStringArray& first,
                                         CStringArray& second, AcArray<int>& numbers, CStringArray& third,
                                         CStringArray& fourth) = 0;
    virtual void GetTurningVaneDetails(const TKVREntity* part, int unitSystem, CStringArray& first,
                                       AcArray<int>& numbers, CStringArray& second, CStringArray& third,
                                       CStringArray& fourth, CStringArray& fifth, CStringArray& sixth) = 0;
    virtual void GetFlexDuctDetails(const TKVREntity* part, int unitSystem, AcString& name,
                                    double& value) = 0;
    // 34: shows the product's message about invalid cut-off elevations.
    virtual void ShowInvalidCutoffElevations() = 0;
    // 35, 36: selections.
    virtual bool SelectByCrossingWindow(AcDbObjectIdArray& ids, const AcGeExtents3d& extents, bool flag) = 0;
    virtual bool SelectInViewportByCrossingWindow(AcDbObjectIdArray& ids, const AcDbObjectId& viewportId) = 0;
    // 37: not called by the module.
    virtual void Reserved37() = 0;
    // 38: appends a spool object to model or paper space; the id of the appended entity, left open for write,
    // or the null id.
    virtual AcDbObjectId AddEntityToSpace(AcDbEntity* entity, const wchar_t* blockName, const CString& text1,
                                          const CString& text2, const CString& text3, const CString& text4,
                                          bool flag, const AcDbObjectId* layoutId) = 0;
    // 39: appends a part or annotation; the null id when it was not added.
    virtual AcDbObjectId AddPartToModelSpace(AcDbEntity* entity, const CString& text1, const CString& text2,
                                             const CString& library, const CString& text3, bool flag) = 0;
    // 40, 41: a spool view asks whether to set its drawing's dimension factor and says when it has.
    virtual bool IsDimensionScalingRequested() = 0;
    virtual void SetDimensionScalingDone(bool done) = 0;
    // 42: the part's weight; used when greater than 0.
    virtual double GetPartWeight(const TKVREntity* part) = 0;
    // 43: the libraries counted as piping.
    virtual void GetPipingLibraryNames(CStringArray& names, int flags) = 0;
    // 44: not called by the module.
    virtual void Reserved44() = 0;
    // 45: host profile key below the current user.
    virtual CString GetProfileRegistryKey() = 0;
    // 46, 47: coupling parts between two pipe or duct parts.
    // The connection types are the pipe ends' connector names ("Connector A" and "Connector C" values).
    virtual bool CreatePipeCouplingParts(double size1, double size2, const CString& type1,
                                         const CString& type2, const CString& standard,
                                         AcArray<TKVREntity*>& parts) = 0;
    virtual bool CreateDuctCouplingParts(const CString& library, const CString& couplingName,
                                         AcArray<TKVREntity*>& parts) = 0;
    // 48: the coupling part to use; empty for none.
    virtual CString GetDuctCouplingName(const CString& selector, double size1, double size2) = 0;
};
