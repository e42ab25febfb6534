#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

// Intrusive reference count. Objects start with a count of zero; RefPtr handles own them.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release() {
        assert(refCount_ > 0);
        if (--refCount_ == 0) {
            delete this;
        }
    }
    [[nodiscard]] uint32_t getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    uint32_t refCount_ = 0;
};

// Owning handle to a Ref-counted object; the object dies with its last handle.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : ptr_(p) { retainPtr(); }
    RefPtr(const RefPtr& o) : ptr_(o.ptr_) { retainPtr(); }
    RefPtr(RefPtr&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : ptr_(o.get()) { retainPtr(); }
    ~RefPtr() { releasePtr(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(ptr_, o.ptr_);
        return *this;
    }

    [[nodiscard]] T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(ptr_, o.ptr_); }

private:
    void retainPtr() {
        if (ptr_) {
            ptr_->retain();
        }
    }
    void releasePtr() {
        if (ptr_) {
            ptr_->release();
        }
    }
    T* ptr_ = nullptr;
};

// Builds a T, runs its init(args...) and returns it, or null when init fails.
template <class T, class... Args> RefPtr<T> makeInitialised(Args&&... args) {
    RefPtr<T> object(new T());
    if (!object->init(std::forward<Args>(args)...)) {
        return nullptr;
    }
    return object;
}

// The same with a named initialiser, such as &Sprite::initWithFile.
template <class T, class... Params, class... Args>
RefPtr<T> makeInitialisedWith(bool (T::*initialiser)(Params...), Args&&... args) {
    RefPtr<T> object(new T());
    if (!(object.get()->*initialiser)(std::forward<Args>(args)...)) {
        return nullptr;
    }
    return object;
}

} // namespace engine
