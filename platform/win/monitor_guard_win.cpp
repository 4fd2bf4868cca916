#include "platform/monitor_guard.h"

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <taskschd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/guard_task_definition.h"
#include "platform/paths.h"
#include "platform/user_profile.h"
#include "platform/win/com_apartment.h"
#include "platform/win/win_text.h"

namespace platform {
namespace {

// What the Task Scheduler answers while its service is not running; the system has no text for it.
constexpr HRESULT SCHEDULER_SERVICE_NOT_RUNNING = static_cast<HRESULT>(0x80041315);

// Holds one reference to a COM object.
template <class T>
class Com {
  public:
    Com() = default;
    ~Com() {
        if (object_ != nullptr) {
            object_->Release();
        }
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;

    T* operator->() const { return object_; }
    T* get() const { return object_; }
    T** put() { return &object_; }
    void** put_void() { return reinterpret_cast<void**>(&object_); }

  private:
    T* object_ = nullptr;
};

// A BSTR owned for its lifetime.
class Bstr {
  public:
    Bstr() = default;
    explicit Bstr(const std::wstring& text)
        : value_(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { ::SysFreeString(value_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR get() const { return value_; }
    BSTR* put() { return &value_; }
    std::wstring text() const {
        return value_ != nullptr ? std::wstring(value_, ::SysStringLen(value_)) : L"";
    }

  private:
    BSTR value_ = nullptr;
};

SystemError failure(const std::string& step, HRESULT result) {
    const auto code = static_cast<std::uint32_t>(result);
    std::string text = step + " failed with " + win::status_text(result);
    if (result == SCHEDULER_SERVICE_NOT_RUNNING) {
        text += ": the Task Scheduler service is not running.";
    } else if (const std::string system_text = win::system_error_text(code);
               system_text.rfind("error ", 0) != 0) {
        text += ": " + system_text;
    }
    return {code, text};
}

// The root folder of the Task Scheduler of this computer, connected as the user running the program.
Status connect_root(Com<ITaskFolder>& root) {
    win::initialise_com_for_thread();
    Com<ITaskService> service;
    HRESULT result = ::CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                        service.put_void());
    if (FAILED(result)) {
        return failure("Creating the Task Scheduler object", result);
    }
    VARIANT none;
    ::VariantInit(&none);
    result = service->Connect(none, none, none, none);
    if (FAILED(result)) {
        return failure("Connecting to the Task Scheduler", result);
    }
    result = service->GetFolder(Bstr(L"\\").get(), root.put());
    if (FAILED(result)) {
        return failure("Opening the Task Scheduler's root folder", result);
    }
    return {};
}

// The task of the user running the program, named from %USERNAME% as the uninstaller names it.
std::wstring task_name() {
    return win::to_wide(guard_task_name(user_name(system_environment()).value_or("")));
}

// The account running the program as "DOMAIN\name", the form the Task Scheduler's examples give for a
// principal and a logon trigger.
Result<std::string> user_account() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        const DWORD error = ::GetLastError();
        return SystemError{error, win::system_error_text(error)};
    }
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    wchar_t name[256];
    wchar_t domain[256];
    DWORD name_length = 256;
    DWORD domain_length = 256;
    SID_NAME_USE use{};
    const bool ok = size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
                    ::LookupAccountSidW(nullptr, reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, name,
                                        &name_length, domain, &domain_length, &use);
    const DWORD error = ::GetLastError();
    ::CloseHandle(token);
    if (!ok) {
        return SystemError{
            error, "The account running the program cannot be named: " + win::system_error_text(error)};
    }
    const std::wstring account = std::wstring(name, name_length);
    return win::to_utf8(domain_length == 0 ? account : std::wstring(domain, domain_length) + L"\\" + account);
}

// Now, as the Task Scheduler's start boundaries give local time.
std::string local_time_now() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    return text;
}

// The task is registered from its XML definition (guard_task_definition.h) rather than built up object by
// object: the same definition `schtasks /create /xml` takes, kept in one text that is tested on every
// system, and the way Wine's Task Scheduler accepts (it has no logon or time trigger objects).
// Root folder: a user may add tasks there without elevation, and the uninstaller finds the task by its name
// and the user's.
class WindowsMonitorGuard final : public MonitorGuard {
  public:
    bool installed(const std::filesystem::path& program) override {
        Com<ITaskFolder> root;
        if (!connect_root(root)) {
            return false;
        }
        Com<IRegisteredTask> task;
        VARIANT_BOOL enabled = VARIANT_FALSE;
        Com<ITaskDefinition> definition;
        Com<IActionCollection> actions;
        LONG count = 0;
        Com<IAction> action;
        Com<IExecAction> exec;
        Bstr path;
        if (FAILED(root->GetTask(Bstr(task_name()).get(), task.put())) ||
            FAILED(task->get_Enabled(&enabled)) || enabled == VARIANT_FALSE ||
            FAILED(task->get_Definition(definition.put())) ||
            FAILED(definition->get_Actions(actions.put())) || FAILED(actions->get_Count(&count)) ||
            count != 1 || FAILED(actions->get_Item(1, action.put())) ||
            FAILED(action->QueryInterface(IID_IExecAction, exec.put_void())) ||
            FAILED(exec->get_Path(path.put()))) {
            return false;
        }
        const std::wstring named = win::to_wide(exec_command_path(win::to_utf8(path.text())));
        const std::wstring wanted = program.wstring();
        return ::CompareStringOrdinal(named.data(), static_cast<int>(named.size()), wanted.data(),
                                      static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL;
    }

    Status install(const std::filesystem::path& program) override {
        if (!program.is_absolute()) {
            return SystemError{ERROR_BAD_PATHNAME,
                               "The monitor's path is not a full path: " + path_to_utf8(program)};
        }
        auto account = user_account();
        if (!account) {
            return account.error();
        }
        const std::wstring xml =
            win::to_wide(guard_task_xml({.user = account.value(),
                                         .program = path_to_utf8(program),
                                         .working_directory = path_to_utf8(program.parent_path()),
                                         .start_boundary = local_time_now()}));
        Com<ITaskFolder> root;
        if (auto connected = connect_root(root); !connected) {
            return connected;
        }
        VARIANT none;
        ::VariantInit(&none);
        Com<IRegisteredTask> registered;
        const HRESULT result =
            root->RegisterTask(Bstr(task_name()).get(), Bstr(xml).get(), TASK_CREATE_OR_UPDATE, none, none,
                               TASK_LOGON_INTERACTIVE_TOKEN, none, registered.put());
        if (FAILED(result)) {
            return failure("Registering the task \\" + win::to_utf8(task_name()), result);
        }
        return {};
    }

    Status remove() override {
        Com<ITaskFolder> root;
        if (auto connected = connect_root(root); !connected) {
            return connected;
        }
        const HRESULT result = root->DeleteTask(Bstr(task_name()).get(), 0);
        if (FAILED(result) && result != HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
            return failure("Deleting the task \\" + win::to_utf8(task_name()), result);
        }
        return {};
    }
};

}  // namespace

MonitorGuard& system_monitor_guard() {
    static WindowsMonitorGuard guard;
    return guard;
}

}  // namespace platform
