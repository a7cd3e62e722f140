#pragma once

namespace kelvaro::platform {

class Clock;
class CodePage;
class Collations;
class ComponentServices;
class ContactStore;
class Display;
class Images;
class Instance;
class NotificationLed;
class NumberPlan;
class Phone;
class Registry;
class Shell;
class Threads;
class WindowSystem;

// The phone's services as one host provides them to the program. The host owns every object;
// the program only borrows them for its run.
struct Services {
    const Clock* clock = nullptr;
    WindowSystem* window = nullptr;
    Display* display = nullptr;
    Images* images = nullptr;
    Shell* shell = nullptr;
    NotificationLed* led = nullptr;
    ComponentServices* components = nullptr;
    Instance* instance = nullptr;
    const CodePage* code_page = nullptr;
    const NumberPlan* number_plan = nullptr;
    const Collations* collations = nullptr;
    ContactStore* contacts = nullptr;
    Registry* registry = nullptr;
    Phone* phone = nullptr;
    Threads* threads = nullptr;
};

}  // namespace kelvaro::platform
