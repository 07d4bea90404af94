// The two independent places where the product's main application hands in its callback interface: the
// part class's (TKVREntity::SetCallbackARX / GetCallbackARX keep it here) and the CAD utilities'
// (Dorvantix::CAD::CADUtils::setCallbackARX / getCallbackARX). Both are null until set; callers skip every
// call while theirs is null.
#pragma once

#include "frame/ICallbackARX.h"

ICallbackARX* PartCallbackARX();
void SetPartCallbackARX(ICallbackARX* callback);
ICallbackARX* UtilsCallbackARX();
void SetUtilsCallbackARX(ICallbackARX* callback);
