// GeomBase: the base of every geometry object of a part. A geometry keeps its shape as expression texts
// evaluated against its owner's symbols on every use; the 25 virtual operations below keep one fixed order in
// every class.
// Implemented in GeomBase.cpp (data, filing, factory) and GeomBaseQueries.cpp (the default queries and the
// cached body's release).
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"
#include "part/TKVREntity.h"
#include "rx/AcArray.h"

#include <initializer_list>

class AcDbDwgFiler;
class AcGeCircArc3d;
class AcGeLineSeg3d;
class AcGePlane;
class AcGiCommonDraw;
class BodyTriangleCallback;
class SymbolMap;

namespace AModeler
{
class Body;
}

class GeomBase
{
public:
    // Class codes filed before each geometry of a part's list; stored in drawings, never renumbered.
    enum GeomType : Adesk::UInt16
    {
        kBase = 0,
        kBlock = 1,
        kBox = 2,
        kBoxAngle = 3,
        kBoxElbowRadius = 4,
        kBoxElbowSquare = 5,
        kBoxMiter = 6,
        kBoxOffsetRadius = 7,
        kBoxOffsetRectangular = 8,
        kBoxOffsetZ = 9,
        kBoxPants = 10,
        kBoxParker = 11,
        kBoxRadiusBranch = 12,
        kBoxSquareTee = 13,
        kBoxToFlatOval = 14,
        kBoxToRound = 15,
        kBoxTransition = 16,
        kBoxWyeBranch2 = 17,
        kBoxWyeBranch3 = 18,
        kRound = 19,
        kRoundElbowRadius = 20,
        kRoundFlex = 21,
        kRoundOffset = 22,
        kRoundPants = 23,
        kRoundTee = 24,
        kRoundWye = 25,
        kFlatOval = 26,
        kFlatOvalElbowRadius = 27,
        kFlatOvalElbowSquare = 28,
        kOval = 29,
        kPolyline = 30,
        kFaceSet = 31,
        kCircle = 32,
        kFlatOvalLine = 33,
        kExtrusion = 34,
        kBoxSquareCross = 35,
        kRoundElbowAngle = 36,
        kArc = 37,
        kBoolean = 38,
        kRoundAngle = 39,
        kFlatOvalAngle = 40,
        kTruss = 41,
        kPipeElbowRadius = 42,
        kHanger = 43,
        kPoint = 44,
        kHatch = 45,
    };
    static constexpr Adesk::UInt16 kLastGeomType = kHatch;

    // Version of the base block every geometry files first.
    static const Adesk::UInt16 m_ui16Version;

    GeomBase();
    GeomBase(const GeomBase& other);
    GeomBase& operator=(const GeomBase& other);

    // 0
    virtual ~GeomBase();
    // 1
    virtual GeomType Type() const;
    // 2, 3: the interference-check flag of the draw under way.
    virtual void SetInInterferenceCheckDraw(const bool& value);
    virtual void GetInInterferenceCheckDraw(bool& value) const;
    // 4, 5: the base block.
    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    // 6: kept for the order of the operations; never called.
    virtual void Reserved(void* first, void* second, void* third);
    // 7
    virtual void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                      const bool& planView, const bool& hideOrShade, TKVREntity::DrawType drawType) const;
    // 8 - 10
    virtual int NumGripPoints() const;
    virtual void GetGripPoints(AcArray<AcGePoint3d>& points) const;
    virtual void MoveGripPoint(const int& index, const AcGeVector3d& offset);
    // 11 - 22
    virtual bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                           const bool& project, AcGeMatrix3d& placement,
                                           AcArray<AcGeVector3d>& rodOffsets, double& distance) const;
    virtual bool FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                        const bool& project, AcGeMatrix3d& placement, double& distance,
                                        TKVREntity::NearestTapMethod method) const;
    virtual bool GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                                    const AcGeVector3d& direction) const;
    virtual bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const;
    virtual bool GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const;
    virtual bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const;
    virtual bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const;
    virtual bool GetExtendedGeometryEnds(AModeler::Body* first, AModeler::Body* second) const;
    virtual AcGeMatrix3d LocalXform() const;
    virtual bool TurningVaneTrackLengths(AcArray<double>& lengths, const double& value) const;
    virtual bool GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                               const AcGePoint3d& point) const;
    virtual bool HasTwoOrthogonalDrawMethods() const;
    // 23: compares the filed data of two geometries.
    virtual bool GeometryDataMatches(GeomBase* other) const;
    // 24
    virtual bool HasSilhouetteLines() const;

    // Stores the marker, then draws.
    void DrawWithGSMarker(AcGiCommonDraw* draw, int gsMarker, const AcGeVector3d& viewDir, bool planView,
                          bool hideOrShade, TKVREntity::DrawType drawType);
    int GetViewMode() const;
    // The wrap and clearance geometries, which bodies, queries and outlines treat apart.
    bool IsDuctWrap() const { return m_strName == L"DuctWrap"; }
    bool IsEquipmentClearance() const { return m_strName == L"EquipmentClearance"; }
    // Whether a geometry of this view mode is drawn: 0 always; in a plan view (planView, not hidden or
    // shaded, looking along Z) only 2; in any other view 3, and 1 while interference checking draws.
    static bool ViewModePasses(int mode, bool planView, bool hideOrShade, const AcGeVector3d& viewDir);
    int GetBooleanRole() const;

    // Tessellation of a circular arc at a fixed step of arc length.
    void AppendArcPoints(AcArray<AcGePoint3d>& points, const AcGePoint3d& start, const AcGePoint3d& middle,
                         const AcGePoint3d& end) const;
    void AppendArcPoints(AcArray<AcGePoint3d>& points, const AcGeCircArc3d& arc) const;

    // The owner's symbol map, used by the expression getters; null without an owner.
    const SymbolMap* OwnerSymbols() const;

    // The geometry's modeler body in world coordinates (the owner's WcsXform), built on first use from what
    // the geometry draws into a body capture and kept until ClearCachedBody or until the owner's WcsXform
    // changes; null without an owner or when it cannot be built.
    AModeler::Body* GetCachedBody() const;
    // The cached body's polygons as the tap search takes them (those outside the body's other lumps),
    // triangulated on first use and released with the body, so that each tap query works on the same ones;
    // null without a cached body.
    const BodyTriangleCallback* GetCachedTapTriangles() const;
    void ClearCachedBody();

protected:
    // The filing frame of every derived class: its own version, then the base block. ReadFrame answers the
    // first status that is not eOk and leaves the stored class version in storedVersion.
    Acad::ErrorStatus WriteFrame(AcDbDwgFiler* filer, Adesk::UInt16 classVersion) const;
    Acad::ErrorStatus ReadFrame(AcDbDwgFiler* filer, Adesk::UInt16 classVersion,
                                Adesk::UInt16& storedVersion);
    // The view mode of older records, filed as a number 0 to 3; another value leaves the text as it is.
    void ReadSmallViewMode(AcDbDwgFiler* filer);
    // Expression texts filed as Strings in the order given.
    static void WriteTexts(AcDbDwgFiler* filer, std::initializer_list<const CString*> texts);
    static void ReadTexts(AcDbDwgFiler* filer, std::initializer_list<CString*> texts);

public:
    TKVREntity* m_pOwner = nullptr;
    bool m_bTapExtension = false;
    bool m_bHoleExtension = false;
    CString m_strViewMode = L"0";
    CString m_strName;
    CString m_strBooleanRole = L"0";
    int m_nGSMarker = 0;
    bool m_bInterferenceDraw = false;
    bool m_bTapCacheValid = false;
    AcGePoint3d m_tapCachePoint;
    AcGeMatrix3d m_tapCacheXform;
    double m_dTapCacheDistance = 999999999.0;
    mutable AModeler::Body* m_pCachedBody = nullptr;
    // The owner's WcsXform the cached body was built under.
    mutable AcGeMatrix3d m_cachedBodyXform;
    mutable BodyTriangleCallback* m_pCachedTapTriangles = nullptr;
};

// Releases a geometry's cached modeler body and the tap search's triangles of it.
void DeleteCachedBody(AModeler::Body* body, BodyTriangleCallback* tapTriangles);

// The geometry factory: reads the type code and creates and reads the class it names. The geometry belongs to
// the caller whatever the status; an unknown code creates nothing.
Acad::ErrorStatus ReadGeometry(GeomBase*& geometry, AcDbDwgFiler* filer);
// Writes the type code and then the geometry.
Acad::ErrorStatus WriteGeometry(const GeomBase& geometry, AcDbDwgFiler* filer);

// The default-constructed geometry of a type code; null for 0 and unknown codes. Families register their
// classes.
GeomBase* CreateGeometry(Adesk::UInt16 type);
using GeometryConstructor = GeomBase* (*)();
void RegisterGeometryClass(Adesk::UInt16 type, GeometryConstructor constructor);

// Registers a geometry class with the factory when the module is mapped.
#define REGISTER_GEOMETRY_CLASS(CLASS_NAME)                                                                  \
    namespace                                                                                                \
    {                                                                                                        \
    const bool kRegistered##CLASS_NAME = []                                                                  \
    {                                                                                                        \
        RegisterGeometryClass(CLASS_NAME().Type(), []() -> GeomBase* { return new CLASS_NAME(); });          \
        return true;                                                                                         \
    }();                                                                                                     \
    }
