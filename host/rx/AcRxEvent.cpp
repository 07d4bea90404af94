// The host's event object and the base event reactor.
#include "rx/AcRxEvent.h"

#include "rx/AcRxClass.h"

#include <algorithm>
#include <string>

// Keeps a list of reactor pointers and passes each host event to them through one virtual call per
// event. Every fire function wraps its notification in a lambda and hands it to Fire, which walks
// a snapshot of the list and asks hasReactor before each call. Reactors may therefore add or
// remove entries while being told. The list owns nothing, so a reactor has to be removed before it
// is deleted.
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxEventReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxEvent, AcRxObject)

AcRxEventReactor::~AcRxEventReactor() = default;

AcRxEvent::~AcRxEvent() = default;

void AcRxEvent::addReactor(AcRxEventReactor* reactor)
{
    // A null pointer is dropped here, which lets Fire call through its entries without a test.
    if (reactor != nullptr && !hasReactor(reactor))
        m_reactors.push_back(reactor);
}

// Compares addresses only; an unknown pointer changes nothing, and the others keep their order. If
// A removes B while A, B, C are being told, B fails the hasReactor test and C is told next.
void AcRxEvent::removeReactor(AcRxEventReactor* reactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool AcRxEvent::hasReactor(const AcRxEventReactor* reactor) const
{
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

void AcRxEvent::fireDwgFileOpened(AcDbDatabase* db, const ACHAR* fileName)
{
    // The notification takes a writable text; each reactor gets its own copy.
    const std::wstring name = fileName ? fileName : L"";
    Fire(
        [&](AcRxEventReactor* r)
        {
            // Made inside the lambda, so edits by one reactor don't reach the next; the buffer
            // ends with the call.
            std::wstring copy = name;
            r->dwgFileOpened(db, copy.data());
        });
}

void AcRxEvent::fireInitialDwgFileOpenComplete(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->initialDwgFileOpenComplete(db); });
}

void AcRxEvent::fireDatabaseConstructed(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->databaseConstructed(db); });
}

void AcRxEvent::fireDatabaseToBeDestroyed(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->databaseToBeDestroyed(db); });
}

void AcRxEvent::fireBeginSave(AcDbDatabase* db, const ACHAR* intendedName)
{
    Fire([&](AcRxEventReactor* r) { r->beginSave(db, intendedName); });
}

void AcRxEvent::fireSaveComplete(AcDbDatabase* db, const ACHAR* actualName)
{
    Fire([&](AcRxEventReactor* r) { r->saveComplete(db, actualName); });
}

void AcRxEvent::fireAbortSave(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->abortSave(db); });
}

void AcRxEvent::fireBeginDxfIn(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->beginDxfIn(db); });
}

void AcRxEvent::fireAbortDxfIn(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->abortDxfIn(db); });
}

void AcRxEvent::fireDxfInComplete(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->dxfInComplete(db); });
}

void AcRxEvent::fireBeginDxfOut(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->beginDxfOut(db); });
}

void AcRxEvent::fireAbortDxfOut(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->abortDxfOut(db); });
}

void AcRxEvent::fireDxfOutComplete(AcDbDatabase* db)
{
    Fire([&](AcRxEventReactor* r) { r->dxfOutComplete(db); });
}
