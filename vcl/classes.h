#pragma once
// The roots of the component layer: objects, owned components and events.
#include <QString>
#include <functional>
#include <vector>

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler. `Sender` is the component that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls `handler` (if set) with `sender`. An exception that escapes the handler
// is reported by the application and goes no further: it must never unwind
// through Qt's event loop.
void RaiseEvent(const TNotifyEvent& handler, TObject* sender);

// A component belongs to its owner, which destroys it (newest first) when it
// is destroyed itself. Create components with `new T(owner, ...)`.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents; }
    TComponent* FindComponent(const QString& name) const;

protected:
    void DestroyComponents();

private:
    QString FName;
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
};

} // namespace vcl
