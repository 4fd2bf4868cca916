// The guard's task in the Task Scheduler of the user running the tests (under Wine, a prefix that is thrown
// away). Each test removes the task before and after.
//
// Wine (8) shows: its Task Scheduler service started from here (a fresh prefix has it stopped, and the
// scheduler answers 0x80041315 until it runs), the XML definition accepted through ITaskFolder::RegisterTask,
// the task found by name and enabled, the settings it keeps (hidden, IgnoreNew, no time limit, batteries,
// priority) read back, the definition file in the prefix's system32\tasks, and the task deleted again.
// Wine cannot show: the triggers, the principal and the exec action's command, which its XML reader drops
// (so installed() answers false there: Wine's action collection cannot be read back, E_NOTIMPL); that the
// XML is valid for Windows' own schema; and that the task ever runs, after logon or every minute (Wine's
// service starts no tasks). Those parts are checked on Windows only.

#include <gtest/gtest.h>

#include <windows.h>

#include <oleauto.h>
#include <taskschd.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "platform/common/guard_task_definition.h"
#include "platform/monitor_guard.h"
#include "test_support.h"

namespace {

using platform_tests::succeeded;

bool under_wine() {
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Starts the Task Scheduler service unless it runs (Windows runs it always; a fresh Wine prefix does not)
// and waits for it up to 30 seconds: a start that timed out (1053) or found the service manager busy
// (1055) is tried again. Under Wine no service can start while the prefix runs two services.exe, which is
// what `wine wineboot --init` leaves when it sets up a new prefix after `wineserver -p`; plain
// `wine wineboot` sets it up with one.
testing::AssertionResult scheduler_service_runs() {
    SC_HANDLE manager = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (manager == nullptr) {
        return testing::AssertionFailure() << "OpenSCManager: " << ::GetLastError();
    }
    SC_HANDLE service = ::OpenServiceW(manager, L"Schedule", SERVICE_QUERY_STATUS | SERVICE_START);
    if (service == nullptr) {
        service = ::OpenServiceW(manager, L"Schedule", SERVICE_QUERY_STATUS);
    }
    DWORD last_error = service == nullptr ? ::GetLastError() : 0;
    bool running = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (service != nullptr && !running && std::chrono::steady_clock::now() < deadline) {
        SERVICE_STATUS status{};
        if (!::QueryServiceStatus(service, &status)) {
            last_error = ::GetLastError();
            break;
        }
        running = status.dwCurrentState == SERVICE_RUNNING;
        if (status.dwCurrentState == SERVICE_STOPPED && !::StartServiceW(service, 0, nullptr)) {
            last_error = ::GetLastError();
        }
        if (!running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (service != nullptr) {
        ::CloseServiceHandle(service);
    }
    ::CloseServiceHandle(manager);
    return running ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << "the Task Scheduler service does not run: " << last_error;
}

// The registered task as the Task Scheduler gives it: whether it exists and is enabled, and its XML.
struct RegisteredTask {
    HRESULT found = E_FAIL;
    bool enabled = false;
    std::string xml;
};

// "Ravik guard (%USERNAME%)", the name the uninstaller gives too.
std::wstring task_name_of_this_user() {
    wchar_t name[256];
    const DWORD length = ::GetEnvironmentVariableW(L"USERNAME", name, 256);
    EXPECT_TRUE(length > 0 && length < 256);
    return L"Ravik guard (" + std::wstring(name, length < 256 ? length : 0) + L")";
}

RegisteredTask registered_task() {
    (void)::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    RegisteredTask result;
    ITaskService* service = nullptr;
    ITaskFolder* root = nullptr;
    IRegisteredTask* task = nullptr;
    VARIANT none;
    ::VariantInit(&none);
    BSTR root_name = ::SysAllocString(L"\\");
    BSTR task_name = ::SysAllocString(task_name_of_this_user().c_str());
    BSTR xml = nullptr;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    if (SUCCEEDED(::CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                     reinterpret_cast<void**>(&service))) &&
        SUCCEEDED(service->Connect(none, none, none, none)) &&
        SUCCEEDED(service->GetFolder(root_name, &root))) {
        result.found = root->GetTask(task_name, &task);
    }
    if (task != nullptr) {
        result.enabled = SUCCEEDED(task->get_Enabled(&enabled)) && enabled != VARIANT_FALSE;
        if (SUCCEEDED(task->get_Xml(&xml)) && xml != nullptr) {
            const int size = ::WideCharToMultiByte(CP_UTF8, 0, xml, -1, nullptr, 0, nullptr, nullptr);
            result.xml.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
            ::WideCharToMultiByte(CP_UTF8, 0, xml, -1, result.xml.data(), size, nullptr, nullptr);
        }
        task->Release();
    }
    for (IUnknown* object : {static_cast<IUnknown*>(root), static_cast<IUnknown*>(service)}) {
        if (object != nullptr) {
            object->Release();
        }
    }
    ::SysFreeString(xml);
    ::SysFreeString(task_name);
    ::SysFreeString(root_name);
    return result;
}

// Where Wine's service keeps the definition (Windows keeps the folder to itself).
std::filesystem::path wine_task_file() {
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    return std::filesystem::path(std::wstring(folder, length)) / L"tasks" / task_name_of_this_user();
}

class MonitorGuardWinTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { service_runs = scheduler_service_runs(); }
    void SetUp() override {
        ASSERT_TRUE(service_runs);
        ASSERT_TRUE(succeeded(guard.remove()));
    }
    void TearDown() override { (void)guard.remove(); }

    static inline testing::AssertionResult service_runs = testing::AssertionFailure();
    platform::MonitorGuard& guard = platform::system_monitor_guard();
    const std::filesystem::path program = L"C:\\Program Files\\ラビク & Co\\Ravik.exe";
};

TEST_F(MonitorGuardWinTest, InstallRegistersTheTaskAndRemoveDeletesIt) {
    EXPECT_FALSE(guard.installed(program));
    EXPECT_EQ(registered_task().found, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));

    ASSERT_TRUE(succeeded(guard.install(program)));
    const RegisteredTask task = registered_task();
    ASSERT_EQ(task.found, S_OK);
    EXPECT_TRUE(task.enabled);
    for (const char* kept :
         {"<Hidden>true</Hidden>", "<MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>",
          "<ExecutionTimeLimit>PT0S</ExecutionTimeLimit>",
          "<DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>",
          "<StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>", "<Priority>5</Priority>"}) {
        EXPECT_NE(task.xml.find(kept), std::string::npos) << kept << " in\n" << task.xml;
    }
    if (under_wine()) {
        EXPECT_TRUE(std::filesystem::exists(wine_task_file()));
        std::cout
            << "Under Wine the triggers, the principal and the program of the task are not read back.\n";
    } else {
        for (const char* kept : {"<LogonTrigger>", "<Interval>PT1M</Interval>",
                                 "<LogonType>InteractiveToken</LogonType>", "Ravik.exe"}) {
            EXPECT_NE(task.xml.find(kept), std::string::npos) << kept << " in\n" << task.xml;
        }
        EXPECT_TRUE(guard.installed(program));
        EXPECT_TRUE(guard.installed(L"c:\\program files\\ラビク & CO\\RAVIK.EXE"))
            << "paths compare as Windows does";
    }
    EXPECT_FALSE(guard.installed(L"C:\\Other\\Ravik.exe"));
    ASSERT_TRUE(succeeded(guard.install(program))) << "registering again replaces the task";

    ASSERT_TRUE(succeeded(guard.remove()));
    EXPECT_EQ(registered_task().found, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(guard.installed(program));
    if (under_wine()) {
        EXPECT_FALSE(std::filesystem::exists(wine_task_file()));
    }
    EXPECT_TRUE(succeeded(guard.remove())) << "nothing to remove is fine";
}

TEST_F(MonitorGuardWinTest, ARelativePathIsRefusedAndNothingRegistered) {
    const auto installed = guard.install(L"Ravik.exe");
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error().code, static_cast<std::uint32_t>(ERROR_BAD_PATHNAME));
    EXPECT_EQ(registered_task().found, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

}  // namespace
