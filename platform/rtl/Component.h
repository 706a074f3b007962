#pragma once
// TComponent: a named persistent object with an owner. The owner frees the components it owns when it
// is freed; owned and referenced components are told (Notification) when a component joins or leaves.
// Forms are components that own the components placed on them; the form files store such a tree.
//
// A component class declares VCL_DECLARE_COMPONENT() first in its body, has the constructor
// `explicit TFoo(vcl::TComponent* AOwner)`, and implements VCL_IMPLEMENT_COMPONENT(TFoo, TParent) or
// VCL_IMPLEMENT_COMPONENT(TFoo, TParent, Published) in its .cpp. Its class reference creates it by
// class name (TComponentClass::Create) once it is registered (ClassRegistry.h).
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Ident.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/Set.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

class TComponent;

// Invalid or duplicate component names and other misuse of components.
VCL_EXCEPTION(EComponentError, Exception, "Component error")

enum TComponentStateFlag {
  csLoading,     // being read from a form file, until Loaded
  csReading,     // its properties are being read
  csWriting,     // being written to a form file
  csDestroying,  // being freed
  csDesigning,   // in the form designer
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,  // another component asked to be told when this one goes
  csInline,
  csDesignInstance,
};
VCL_ENUM_INFO(TComponentStateFlag, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating,
              csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentState = TSet<TComponentStateFlag>;

enum TComponentStyleFlag {
  csInheritable,
  csCheckPropAvail,
  csSubComponent,  // owned by a component that publishes it: stored as that component's sub-object
  csTransient,
};
VCL_ENUM_INFO(TComponentStyleFlag, csInheritable, csCheckPropAvail, csSubComponent, csTransient)
using TComponentStyle = TSet<TComponentStyleFlag>;

enum TOperation { opInsert, opRemove };

class LOMA_PLATFORM_API TComponentClass : public TPersistentClass {
 public:
  using TComponentFactory = TComponent* (*)(TComponent* AOwner);
  // AOwnNotification: the class or one of its ancestors below TComponent declares Notification (a
  // record made by hand is taken to). Components of other classes are not told of their siblings.
  TComponentClass(const char* AName, const TClassInfo* AParent, TComponentFactory ACreate, TPublishedFn APublished,
                  TClassIdentity AIdentity = {}, bool AOwnNotification = true);
  // A new component of this class owned by AOwner; EInvalidOperation for an abstract class.
  TComponent* Create(TComponent* AOwner) const;
  bool CanCreateComponent() const noexcept { return FCreateComponent != nullptr; }
  bool OwnNotification() const noexcept { return FOwnNotification; }
  // The class reference of a component class, or nil when AClass is not one.
  static const TComponentClass* Of(TClass AClass) noexcept;

 private:
  TComponentFactory FCreateComponent;
  bool FOwnNotification;
};

namespace detail {
// The type of &TFoo::Notification while no class below TComponent declares it (the implementation
// macro compares, inside the class's scope, where the protected member may be named).
using TBaseNotification = void (TComponent::*)(TComponent*, TOperation);
}  // namespace detail

// Components are made with new; their base constructor learns the class being made from it.
#define VCL_DECLARE_COMPONENT()             \
  VCL_DECLARE_CLASS(::vcl::TComponentClass) \
  VCL_NEW_OF_CLASS()

#define VCL_IMPLEMENT_COMPONENT(Self, Parent, ...)                                                       \
  const ::vcl::TComponentClass* Self::StaticClass() noexcept {                                           \
    static_assert(std::is_convertible_v<decltype(Parent::StaticClass()), const ::vcl::TComponentClass*>, \
                  #Parent " is not a component class");                                                  \
    static const ::vcl::TComponentClass Info(                                                            \
        #Self, Parent::StaticClass(), ::vcl::Factory<::vcl::TComponent, Self, ::vcl::TComponent*>(),     \
        ::vcl::detail::PublishedOf(__VA_OPT__(&Self::__VA_ARGS__)), ::vcl::IdentityOf<Self>(),           \
        !std::is_same_v<decltype(&Self::Notification), ::vcl::detail::TBaseNotification>);               \
    return &Info;                                                                                        \
  }

using TGetChildProc = TDelegate<void(TComponent* AChild)>;

class LOMA_PLATFORM_API TComponent : public TPersistent {
  VCL_DECLARE_COMPONENT()

 public:
  // Joins AOwner's components when AOwner is not nil.
  explicit TComponent(TComponent* AOwner);
  // Tells the components that asked for it, frees the owned components (last first), then leaves the
  // owner. The derived parts of a component are gone by the time its owner and the others are told, so
  // Notification handlers compare the pointer and do not call the departing component. A handler
  // that raises meanwhile is reported through ReportDestructorError; the teardown goes on.
  ~TComponent() override;
  static TPublished Published();

  TComponent* GetOwner() const override { return FOwner; }
  Integer GetComponentCount() const noexcept { return static_cast<Integer>(FComponents.size()); }
  // EListError "List index out of bounds (N)" outside 0..ComponentCount - 1.
  TComponent* GetComponent(Integer AIndex) const;
  // The position among the owner's components (-1 without owner); setting it moves the component,
  // clamped to the owner's list.
  Integer GetComponentIndex() const noexcept;
  void SetComponentIndex(Integer AValue);

  const AnsiString& GetName() const noexcept { return FName; }
  // A name is empty or an identifier, unique (without regard to case) among the owner's components:
  // EComponentError "'<name>' is not a valid component name" or "A component named <name> already
  // exists". When the owner publishes a field of the name, the field follows the component.
  virtual void SetName(const AnsiString& ANewName);
  Integer GetTag() const noexcept { return FTag; }
  void SetTag(Integer AValue) noexcept { FTag = AValue; }
  TComponentState GetComponentState() const noexcept { return FComponentState; }
  TComponentStyle GetComponentStyle() const noexcept { return FComponentStyle; }
  // Marks a component owned by a component that publishes it, so that it is stored inline.
  void SetSubComponent(bool AValue);
  // Sets or clears csDesigning, for the owned components too when ASetChildren.
  void SetDesigning(bool AValue, bool ASetChildren = true);

  // Takes AComponent over from its current owner (opRemove there, opInsert here).
  void InsertComponent(TComponent* AComponent);
  // Releases AComponent without freeing it (opRemove); nothing when this does not own it.
  void RemoveComponent(TComponent* AComponent);
  // The owned component of that name (without regard to case), or nil; nil for an empty name.
  TComponent* FindComponent(std::string_view AName) const;
  // Frees every owned component, last first; when a notification raises, the rest are freed all the
  // same and the first failure is raised afterwards.
  void DestroyComponents();
  // Marks this component and its owned ones csDestroying (the destructor does it at the latest).
  void Destroying();
  // AComponent is told (opRemove) when this component is freed, and this one when AComponent is (a
  // component of the same owner may hear it twice, through the owner too).
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  AnsiString GetNamePath() const override { return FName; }

  // The form-file tree. GetChildren lists the components written inside this one's object block: for
  // the root, the owned components that are neither sub-components nor placed inside another
  // component; elsewhere none. A component that has a parent component (a control in a panel) is
  // written inside its parent's block and given its parent when read.
  virtual void GetChildren(const TGetChildProc& AProc, TComponent* ARoot);
  virtual TComponent* GetParentComponent() const;
  virtual bool HasParent() const;
  virtual void SetParentComponent(TComponent* AParent);

 protected:
  // Told when AComponent joins (opInsert) or leaves (opRemove) this one or, through FreeNotification,
  // when a referenced component goes. The base forgets free notifications of a departing component and
  // passes the news on to the owned components.
  virtual void Notification(TComponent* AComponent, TOperation AOperation);
  // Called once a form file has been read completely (references resolved); clears csLoading.
  virtual void Loaded();
  virtual void ValidateRename(TComponent* AComponent, const AnsiString& ACurName, const AnsiString& ANewName);
  void SetComponentStateFlag(TComponentStateFlag AFlag, bool AValue) noexcept;

  friend class TReader;
  friend class TWriter;

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent) noexcept;
  void RemoveNotification(TComponent* AComponent) noexcept;
  // Sets (AEnable) or clears the owner's published field named like this component.
  void SetReference(bool AEnable);
  void CheckReference(const AnsiString& AName) const;

  // The owner passes the news of joining and leaving components on only to the owned components that
  // need it: those whose class declares Notification (or whose class is not known exactly), those with
  // free notifications, and those that pass it on to owned components of their own. An owned component
  // whose class is known from its allocation is checked once more when the next news arrives (its
  // construction has finished by then): a C++ class that forgot its declaration macros turns out to be
  // a class without a record of its own, and is told from then on.
  bool NeedsNews() const noexcept;
  void Listen();
  void VerifyQuiet(const TComponent* ASubject);
  void IndexName(TComponent* AComponent);
  void UnindexName(TComponent* AComponent) noexcept;

  TComponent* FOwner = nullptr;
  AnsiString FName;
  Integer FTag = 0;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  // Owned components told of joining and leaving ones, in the order they began to listen.
  std::vector<TComponent*> FListeners;
  // Owned components not told, whose class is checked at the next news.
  std::vector<TComponent*> FQuiet;
  // The named owned components, by name without regard to case; the keys view the components' own
  // names. Should a ValidateRename let two owned components share a name, the first one stays in the
  // index and FNameClashes counts the others.
  struct TNameKey {
    std::size_t Hash;
    std::string_view Name;
  };
  struct TNameKeyHash {
    std::size_t operator()(const TNameKey& AKey) const noexcept { return AKey.Hash; }
  };
  struct TNameKeyEqual {
    bool operator()(const TNameKey& A, const TNameKey& B) const noexcept {
      return A.Hash == B.Hash && SameText(A.Name, B.Name);
    }
  };
  static TNameKey NameKey(std::string_view AName) noexcept { return {TTextHash()(AName), AName}; }
  std::unordered_map<TNameKey, TComponent*, TNameKeyHash, TNameKeyEqual> FNames;
  std::size_t FNameClashes = 0;
  // DestroyComponents has dropped the index while the owned components go: lookups scan them.
  bool FNamesDropped = false;
  // The class of this component as its allocation told it, exact, or nil when unknown.
  const TComponentClass* FMadeClass;
  bool FListening = false;
  bool FVerifying = false;  // in the owner's FQuiet
  TComponentState FComponentState;
  TComponentStyle FComponentStyle{csInheritable};
};

}  // namespace vcl
