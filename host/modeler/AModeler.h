// The solid modeler in one include: bodies, faces and edges, the value types and the output callbacks.
#pragma once

#include "modeler/AModelerBody.h"
#include "modeler/AModelerCallbacks.h"
#include "modeler/AModelerException.h"
#include "modeler/AModelerFace.h"
#include "modeler/AModelerGeometry.h"
