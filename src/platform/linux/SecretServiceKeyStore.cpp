// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SecretServiceKeyStore.h"

#include <dlfcn.h>
#include <libsecret/secret.h>
#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace vantrel::platform {

namespace {

constexpr auto kTimeout = std::chrono::seconds(3);

// The functions of libsecret and of the GLib libraries it brings along, looked up
// in the loaded library (its dependencies answer for the GLib ones).
struct SecretLibrary
{
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_free) freePassword = nullptr;
    decltype(&g_cancellable_new) newCancellable = nullptr;
    decltype(&g_cancellable_cancel) cancel = nullptr;
    decltype(&g_object_ref) ref = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;
};

template <typename Function>
void Resolve(void* handle, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function && error.empty())
        error = std::string("it has no ") + name;
}

// The library of that name, loaded once for the whole run (it stays loaded: a
// detached lookup may still be using it). Nothing, with error set, when it cannot be.
const SecretLibrary* LoadSecretLibrary(const std::string& name, std::string& error)
{
    struct Loaded
    {
        SecretLibrary library;
        std::string error;
    };
    static std::mutex mutex;
    static std::map<std::string, Loaded> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        Loaded result;
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            result.error = why ? why : name + ": cannot be loaded";
        } else {
            SecretLibrary& l = result.library;
            std::string missing;
            Resolve(handle, "secret_password_lookup_sync", l.lookup, missing);
            Resolve(handle, "secret_password_store_sync", l.store, missing);
            Resolve(handle, "secret_password_free", l.freePassword, missing);
            Resolve(handle, "g_cancellable_new", l.newCancellable, missing);
            Resolve(handle, "g_cancellable_cancel", l.cancel, missing);
            Resolve(handle, "g_object_ref", l.ref, missing);
            Resolve(handle, "g_object_unref", l.unref, missing);
            Resolve(handle, "g_error_free", l.freeError, missing);
            const bool complete = missing.empty();
            if (!complete)
                result.error = name + ": " + missing;
        }
        found = loaded.emplace(name, std::move(result)).first;
    }
    error = found->second.error;
    return error.empty() ? &found->second.library : nullptr;
}

const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "org.vantrel.Vantrel.ProtectionKey",
        SECRET_SCHEMA_NONE,
        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

constexpr const char* kPurpose = "profile-password";

std::optional<ProtectionKey> ParseKey(const char* hex)
{
    if (!hex)
        return std::nullopt;
    ProtectionKey key{};
    std::size_t length = 0;
    if (sodium_hex2bin(key.data(), key.size(), hex, std::strlen(hex), nullptr, &length, nullptr) != 0
        || length != key.size())
        return std::nullopt;
    return key;
}

// The lookup or store, run on a thread of its own so a service that does not answer
// (a locked keyring waiting for its prompt, a bus that hangs) cannot stop the program.
std::optional<ProtectionKey> Exchange(const SecretLibrary& secret, bool create)
{
    // One reference for each thread: whichever finishes last frees it.
    GCancellable* cancellable = secret.newCancellable();
    secret.ref(cancellable);
    const SecretLibrary* lib = &secret; // loaded for the whole run
    auto task = std::make_shared<std::packaged_task<std::optional<ProtectionKey>()>>([lib, cancellable, create] {
        GError* error = nullptr;
        gchar* stored = lib->lookup(Schema(), cancellable, &error, "purpose", kPurpose, nullptr);
        std::optional<ProtectionKey> key = ParseKey(stored);
        if (stored)
            lib->freePassword(stored);
        if (error) {
            lib->freeError(error);
            return std::optional<ProtectionKey>();
        }
        if (key || !create)
            return key;
        ProtectionKey made{};
        randombytes_buf(made.data(), made.size());
        char hex[2 * sizeof(ProtectionKey) + 1];
        sodium_bin2hex(hex, sizeof hex, made.data(), made.size());
        const gboolean ok = lib->store(Schema(), SECRET_COLLECTION_DEFAULT, "Vantrel profile password key", hex,
                                       cancellable, &error, "purpose", kPurpose, nullptr);
        sodium_memzero(hex, sizeof hex);
        if (error)
            lib->freeError(error);
        if (!ok)
            return std::optional<ProtectionKey>();
        return std::optional<ProtectionKey>(made);
    });
    std::future<std::optional<ProtectionKey>> result = task->get_future();
    std::thread worker([lib, task, cancellable] {
        (*task)();
        lib->unref(cancellable);
    });
    if (result.wait_for(kTimeout) != std::future_status::ready) {
        secret.cancel(cancellable);
        secret.unref(cancellable);
        worker.detach(); // it holds what it uses and ends once the call gives up
        return std::nullopt;
    }
    worker.join();
    secret.unref(cancellable);
    return result.get();
}

} // namespace

SecretServiceKeyStore::SecretServiceKeyStore(std::string libraryName)
    : m_libraryName(std::move(libraryName))
{
}

bool SecretServiceKeyStore::SessionBusNamed()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && address[0];
}

std::optional<ProtectionKey> SecretServiceKeyStore::key(bool create)
{
    if (!SessionBusNamed())
        return std::nullopt;
    const bool firstFailure = m_error.empty();
    const SecretLibrary* secret = LoadSecretLibrary(m_libraryName, m_error);
    if (!secret) {
        // Said once: the key file keeps the key instead, which is safe but worth knowing.
        if (firstFailure)
            std::fprintf(stderr,
                         "vantrel: the desktop's secret store cannot be used (%s); the profile password key "
                         "is kept in the key file instead\n",
                         m_error.c_str());
        return std::nullopt;
    }
    return Exchange(*secret, create);
}

} // namespace vantrel::platform
