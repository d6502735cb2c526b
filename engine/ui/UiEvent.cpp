/*
 * Checks and runs the listeners stored in a scene, which name a target component and a method.
 * Both paths look the operation up in the component registry and share TakesEventValue, so what
 * validation accepts as an event-supplied string is also what invocation fills in. Validation
 * reports faults through a sink, while invocation skips a call it cannot resolve and goes on with
 * the next.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The words complete the mismatch message, as in "takes a string argument, the listener gives no
// argument".
const char* KindName(BindingArg::Kind k) {
  switch (k) {
    case BindingArg::Kind::None:
      return "no";
    case BindingArg::Kind::Int:
      return "an int";
    case BindingArg::Kind::Float:
      return "a float";
    case BindingArg::Kind::String:
      return "a string";
    case BindingArg::Kind::Bool:
      return "a bool";
  }
  return "?";
}

// The event's string stands in just where the call sets no argument and the operation wants a
// string; an argument set in the scene takes precedence.
bool TakesEventValue(const PersistentCall& call, BindingArg::Kind wanted, bool passesString) {
  return passesString && call.argumentKind == BindingArg::Kind::None &&
         wanted == BindingArg::Kind::String;
}

}  // namespace

// Copies the value fields whatever the kind, and argumentKind says which one counts. The result is
// a copy, so InvokePersistent can replace its string without changing the stored call.
BindingArg PersistentCall::Argument() const {
  BindingArg a;
  a.kind = argumentKind;
  a.i = intArgument;
  a.f = floatArgument;
  a.s = stringArgument;
  a.b = boolArgument;
  return a;
}

void PersistentCall::Reflect(FieldVisitor& v) {
  Field(v, "target", target);
  Field(v, "method", method);
  Field(v, "argumentKind", argumentKind);
  Field(v, "intArgument", intArgument);
  Field(v, "floatArgument", floatArgument);
  Field(v, "stringArgument", stringArgument);
  Field(v, "boolArgument", boolArgument);
}

bool CheckPersistentCalls(const ComponentRegistry& registry,
                          const std::vector<PersistentCall>& calls, bool passesString,
                          const std::string& eventName, const BindingErrorSink& report) {
  bool sound = true;
  for (size_t i = 0; i < calls.size(); ++i) {
    const PersistentCall& call = calls[i];
    // The index makes the listener findable: the second call of onClick reports under
    // "onClick[1].".
    std::string field = eventName + "[" + std::to_string(i) + "].";
    auto fail = [&](const char* name, const std::string& message) {
      sound = false;
      report(field + name, message);
    };
    if (!call.target) {
      fail("target", "the listener has no target");
      // Later checks use the target and then the binding, so a call that lacks one must end here;
      // the remaining calls are still checked.
      continue;
    }
    const ComponentRegistry::Binding* binding =
        registry.FindBinding(call.target, call.method, call.argumentKind);
    if (!binding) {
      fail("method", "unknown binding \"" + call.method + "\" on " + call.target->TypeName());
      continue;
    }
    if (binding->arg != call.argumentKind && !TakesEventValue(call, binding->arg, passesString))
      fail("argumentKind", "\"" + call.method + "\" takes " + KindName(binding->arg) +
                               " argument, the listener gives " + KindName(call.argumentKind));
  }
  return sound;
}

// value is null unless the event's single argument is a string, as UiEvent::Invoke arranges.
void UiEventBase::InvokePersistent(const std::string* value) const {
  for (const PersistentCall& call : persistentCalls) {
    if (!call.target) continue;
    const ComponentRegistry::Binding* binding =
        call.target->world().registry().FindBinding(call.target, call.method, call.argumentKind);
    if (!binding) {
      Log::Error("interface listener: no operation '" + call.method + "' on " +
                 call.target->TypeName());
      continue;
    }
    BindingArg arg = call.Argument();
    // Typing "ab" with a SetText listener that sets no argument passes "ab"; a listener that
    // stores its own string passes that one instead.
    if (value && TakesEventValue(call, binding->arg, true)) {
      arg.kind = BindingArg::Kind::String;
      arg.s = *value;
    }
    binding->invoke(call.target, arg);
  }
}

}  // namespace engine
