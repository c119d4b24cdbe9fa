// Destroys what a style finder owns without letting a failure escape: a failure becomes a warning.
#pragma once

#include <memory>

// The warning texts of one finder, by what failed.
struct FinderFailureTexts
{
    const char* storeError;
    const char* internalError;
    const char* otherError;
};

// Runs the release; a store error, a formatter error or anything else that escapes is posted as a warning.
void ReleaseGuarded(void (*release)(void*), void* owner, const FinderFailureTexts& texts) noexcept;

template <class T>
void DestroyGuarded(std::unique_ptr<T>& owned, const FinderFailureTexts& texts) noexcept
{
    ReleaseGuarded([](void* p) { static_cast<std::unique_ptr<T>*>(p)->reset(); }, &owned, texts);
}
