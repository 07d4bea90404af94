// What the product's main application calls in the module by plain C names: handing in its callback
// interface and refreshing a part a command changed. The C++ setters (TKVREntity::SetCallbackARX,
// Dorvantix::CAD::CADUtils::setCallbackARX) may be inlined away by an optimised build, and their symbols are
// spelled by the compiler; these functions are exported by every build under the same names, so that an
// application looking the module up at run time always finds them.
#pragma once

class AcDbObject;
class ICallbackARX;

extern "C"
{
    // The part class's copy of the callback interface (TKVREntity::SetCallbackARX); null takes it back.
    void DorvantixSetPartCallbackARX(ICallbackARX* callback);
    // The CAD utilities' copy (Dorvantix::CAD::CADUtils::setCallbackARX); null takes it back.
    void DorvantixSetUtilsCallbackARX(ICallbackARX* callback);
    // TKVREntity::UpdateVisibility of a part open for write: its connections and its neighbours' are
    // refreshed. Anything that is not a part is left alone.
    void DorvantixRefreshPart(AcDbObject* part);
}

// The names to look the functions up by.
constexpr const char* kSetPartCallbackARXName = "DorvantixSetPartCallbackARX";
constexpr const char* kSetUtilsCallbackARXName = "DorvantixSetUtilsCallbackARX";
constexpr const char* kRefreshPartName = "DorvantixRefreshPart";
