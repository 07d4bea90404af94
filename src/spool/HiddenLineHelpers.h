// HiddenLineArcHelper, HiddenLineCircleHelper, HiddenLineLineHelper: the arcs, circles and lines of a part's
// stored hidden-line result, kept by value in the part and filed with it.
#pragma once

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// Describes pieces of a drawn result as plain geometry that can be copied freely. The three
// classes offer the same set of calls but share no base, so a list holds one kind and code that
// handles them all has to go through each kind in turn. A record is either built complete by its
// constructor or default-built and then filled by DwgInFields. There are no setters: apart from
// assignment, only DwgInFields and TransformBy change the fields.
class HiddenLineArcHelper
{
public:
    static const Adesk::UInt16 m_ui16Version;

    HiddenLineArcHelper() = default;
    // Angles in radians about the normal, from the arbitrary-axis reference direction.
    HiddenLineArcHelper(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                        double startAngle, double endAngle);
    // Because the destructor is declared, the compiler adds no move operations, and moving a
    // record copies it.
    virtual ~HiddenLineArcHelper() = default;
    HiddenLineArcHelper(const HiddenLineArcHelper&) = default;
    HiddenLineArcHelper& operator=(const HiddenLineArcHelper&) = default;

    // Files a version but no mark of the kind, so the reader must know from the order of the
    // enclosing data which class comes next.
    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    // Moves the centre only: normal, radius and angles are kept.
    virtual Acad::ErrorStatus TransformBy(const AcGeMatrix3d& xform);

    const AcGePoint3d& GetCenterPoint() const { return m_center; }
    const AcGeVector3d& GetNormalVector() const { return m_normal; }
    double GetRadius() const { return m_dRadius; }
    double GetStartAngle() const { return m_dStartAngle; }
    double GetEndAngle() const { return m_dEndAngle; }
    // End angle less start angle, without wrapping.
    double GetSweepAngle() const { return m_dEndAngle - m_dStartAngle; }
    // Unit direction from the centre to the start point.
    AcGeVector3d GetStartVector() const;

    // Angles are compared as stored: 0 and 2 pi differ here although they point the same way.
    bool operator==(const HiddenLineArcHelper& other) const;

private:
    AcGePoint3d m_center;
    // The angles turn about this axis. It is the zero vector in a default-built arc, so
    // GetStartVector needs an arc that was constructed with a normal or read.
    AcGeVector3d m_normal;
    double m_dRadius = 0.0;
    // Neither angle is brought into a fixed range. An arc from 5.5 to 0.5 keeps these values, and
    // GetSweepAngle then gives -5.0.
    double m_dStartAngle = 0.0;
    double m_dEndAngle = 0.0;
};

// A full circle needs no angles, and so no reference direction either.
class HiddenLineCircleHelper
{
public:
    static const Adesk::UInt16 m_ui16Version;

    HiddenLineCircleHelper() = default;
    // The normal comes before the radius here, the other way round from the arc's constructor.
    HiddenLineCircleHelper(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    virtual ~HiddenLineCircleHelper() = default;
    HiddenLineCircleHelper(const HiddenLineCircleHelper&) = default;
    HiddenLineCircleHelper& operator=(const HiddenLineCircleHelper&) = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    // Moves the centre only.
    virtual Acad::ErrorStatus TransformBy(const AcGeMatrix3d& xform);

    const AcGePoint3d& GetCenterPoint() const { return m_center; }
    const AcGeVector3d& GetNormalVector() const { return m_normal; }
    double GetRadius() const { return m_dRadius; }

    bool operator==(const HiddenLineCircleHelper& other) const;

private:
    AcGePoint3d m_center;
    AcGeVector3d m_normal;
    double m_dRadius = 0.0;
};

class HiddenLineLineHelper
{
public:
    static const Adesk::UInt16 m_ui16Version;

    HiddenLineLineHelper() = default;
    HiddenLineLineHelper(const AcGePoint3d& start, const AcGePoint3d& end);
    virtual ~HiddenLineLineHelper() = default;
    HiddenLineLineHelper(const HiddenLineLineHelper&) = default;
    HiddenLineLineHelper& operator=(const HiddenLineLineHelper&) = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    // Transforms both ends, so a line follows rotation and scaling too, unlike the centre-only arc
    // and circle.
    virtual Acad::ErrorStatus TransformBy(const AcGeMatrix3d& xform);

    const AcGePoint3d& GetStartPoint() const { return m_start; }
    const AcGePoint3d& GetEndPoint() const { return m_end; }

    bool operator==(const HiddenLineLineHelper& other) const;

private:
    AcGePoint3d m_start;
    AcGePoint3d m_end;
};
