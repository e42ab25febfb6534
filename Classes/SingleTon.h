#pragma once

// Base of the process-wide objects: one instance of T, built on first use, destroyed at process exit.
template <class T> class SingleTon {
public:
    virtual ~SingleTon() = default;

    static T* getInstance() {
        static T instance;
        return &instance;
    }
};
