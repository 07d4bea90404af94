// Enumerations of the drawing interfaces: regeneration kinds, fill, arc and deviation kinds, edge
// visibility, orientation and the transform behaviours. The numeric values are the platform's: drawing code
// compares them as numbers (regeneration type 6 while proxy graphics are saved, deviation kind 4 for facets).
#pragma once

#include "rx/adesk.h"

enum AcGiRegenType
{
    eAcGiRegenTypeInvalid = 0,
    kAcGiStandardDisplay = 2,
    kAcGiHideOrShadeCommand = 3,
    kAcGiRenderCommand = 4,
    kAcGiShadedDisplay = kAcGiRenderCommand,
    kAcGiForExplode = 5,
    kAcGiSaveWorldDrawForProxy = 6,
};

enum AcGiFillType
{
    kAcGiFillAlways = 1,
    kAcGiFillNever = 2,
};

// Edge visibility bytes of shells and meshes.
enum AcGiVisibility
{
    kAcGiInvisible = 0,
    kAcGiVisible = 1,
    kAcGiSilhouette = 2,
};

enum AcGiArcType
{
    kAcGiArcSimple = 0, // the arc alone
    kAcGiArcSector = 1, // closed through the centre (a pie slice)
    kAcGiArcChord = 2,  // closed by its chord
};

enum AcGiOrientationType
{
    kAcGiCounterClockwise = -1,
    kAcGiNoOrientation = 0,
    kAcGiClockwise = 1,
};

// What a deviation query is asked for: the tessellation tolerance of circles, curves, boundaries,
// isolines or facets.
enum AcGiDeviationType
{
    kAcGiMaxDevForCircle = 0,
    kAcGiMaxDevForCurve = 1,
    kAcGiMaxDevForBoundary = 2,
    kAcGiMaxDevForIsoline = 3,
    kAcGiMaxDevForFacet = 4,
};

enum AcGiPositionTransformBehavior
{
    kAcGiWorldPosition = 0,
    kAcGiViewportPosition = 1,
    kAcGiScreenPosition = 2,
    kAcGiScreenLocalOriginPosition = 3,
    kAcGiWorldWithScreenOffsetPosition = 4,
};

enum AcGiScaleTransformBehavior
{
    kAcGiWorldScale = 0,
    kAcGiViewportScale = 1,
    kAcGiScreenScale = 2,
    kAcGiViewportLocalOriginScale = 3,
    kAcGiScreenLocalOriginScale = 4,
};

enum AcGiOrientationTransformBehavior
{
    kAcGiWorldOrientation = 0,
    kAcGiScreenOrientation = 1,
    kAcGiZAxisOrientation = 2,
};
