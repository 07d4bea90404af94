// DbGripEdit: the host's grip edit of one grip. The entity is asked for its grips in the grip-data form
// first; when it answers eNotImplementedYet, the host uses the point form and moves the grip by its index.
// A grip listed through the grip-data form whose move answers eNotImplementedYet is moved by its index too.
#pragma once

#include "db/AcDb.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcadErrorStatus.h"

class AcDbEntity;

class DbGripEdit
{
public:
    // Which form answered.
    enum class Form
    {
        kGripData,
        kPoints,
    };

    // The entity's grip points, in the form it answers.
    static Acad::ErrorStatus GripPoints(const AcDbEntity& entity, AcGePoint3dArray& points, Form& form);
    // Moves grip index by offset; eInvalidIndex past the last grip (gripCount tells how many there are).
    static Acad::ErrorStatus MoveGrip(AcDbEntity& entity, int index, const AcGeVector3d& offset,
                                      int& gripCount, Form& form);
};
