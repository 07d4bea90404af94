// What the product's main application calls in the module by plain C names: handing in its callback
// interface, refreshing a part a command changed, and the few non-virtual operations its spool sheet needs
// (the drawing's settings, its spools, a view definition, balloons and the parts list). The C++ members may
// be inlined away by an optimised build, and their symbols are spelled by the compiler; these functions are
// exported by every build under the same names, so that an application looking the module up at run time
// always finds them. Everything else the application calls on the module's objects is virtual.
#pragma once

class AcDbDatabase;
class AcDbObject;
class AcDbObjectId;
class AcGeMatrix3d;
class CString;
class CStringArray;
class ICallbackARX;
class SpoolDetails;
class TKVRDrawingSettings;
class TKVRHLRView;
namespace Dorvantix::Spool
{
class View;
}

extern "C"
{
    // The part class's copy of the callback interface (TKVREntity::SetCallbackARX); null takes it back.
    void DorvantixSetPartCallbackARX(ICallbackARX* callback);
    // The CAD utilities' copy (Dorvantix::CAD::CADUtils::setCallbackARX); null takes it back.
    void DorvantixSetUtilsCallbackARX(ICallbackARX* callback);
    // TKVREntity::UpdateVisibility of a part open for write: its connections and its neighbours' are
    // refreshed. Anything that is not a part is left alone.
    void DorvantixRefreshPart(AcDbObject* part);

    // The id of the drawing's settings object, without making one: the null id when the drawing has none.
    void DorvantixStoredSettingsId(AcDbDatabase* database, AcDbObjectId* id);
    // The drawing's working copy of its settings (DocData::GetDrawingSettings).
    TKVRDrawingSettings* DorvantixWorkingSettings(AcDbDatabase* database);
    // Copies the working copy into the drawing's settings object, where the drawing keeps it; false when
    // there is no working copy or the object cannot be opened for write.
    bool DorvantixWriteSettings(AcDbDatabase* database, const TKVRDrawingSettings* working);
    // The spool of the name (made when create is set); null for a name the settings refuse or no settings.
    SpoolDetails* DorvantixSpoolNamed(TKVRDrawingSettings* settings, const CString* name, bool create);
    // Takes the spool of the name out of the settings: the caller owns it then (delete it through its virtual
    // destructor); false when there is none.
    bool DorvantixTakeSpool(TKVRDrawingSettings* settings, const CString* name);
    // The names of the settings' spools, in their order, appended to names.
    void DorvantixSpoolNames(const TKVRDrawingSettings* settings, CStringArray* names);
    // A new view definition (delete it through its virtual destructor).
    Dorvantix::Spool::View* DorvantixNewSpoolView();
    // Balloons of the spool's listed parts on the view's sheet, registered with the view entity (open for
    // write): SpoolTable::InsertTags.
    bool DorvantixInsertSpoolBalloons(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity);
    // The spool's parts list on the view's sheet, placed by the matrix (SpoolTable::InsertSpoolTable); the
    // table's id, null when nothing was placed.
    void DorvantixInsertPartsList(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity,
                                  const AcGeMatrix3d* placement, AcDbObjectId* tableId);
    // The message of a spool error status.
    void DorvantixSpoolErrorMessage(int status, CString* message);
}

// The names to look the functions up by.
constexpr const char* kSetPartCallbackARXName = "DorvantixSetPartCallbackARX";
constexpr const char* kSetUtilsCallbackARXName = "DorvantixSetUtilsCallbackARX";
constexpr const char* kRefreshPartName = "DorvantixRefreshPart";
constexpr const char* kStoredSettingsIdName = "DorvantixStoredSettingsId";
constexpr const char* kWorkingSettingsName = "DorvantixWorkingSettings";
constexpr const char* kWriteSettingsName = "DorvantixWriteSettings";
constexpr const char* kSpoolNamedName = "DorvantixSpoolNamed";
constexpr const char* kTakeSpoolName = "DorvantixTakeSpool";
constexpr const char* kSpoolNamesName = "DorvantixSpoolNames";
constexpr const char* kNewSpoolViewName = "DorvantixNewSpoolView";
constexpr const char* kInsertSpoolBalloonsName = "DorvantixInsertSpoolBalloons";
constexpr const char* kInsertPartsListName = "DorvantixInsertPartsList";
constexpr const char* kSpoolErrorMessageName = "DorvantixSpoolErrorMessage";
