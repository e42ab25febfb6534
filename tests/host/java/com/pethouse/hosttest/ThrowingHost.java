package com.pethouse.hosttest;

/** A complete service object whose news pop-up fails. */
class ThrowingHost extends CompleteHost {
    @Override
    public void newsBlast() {
        super.newsBlast();
        throw new IllegalStateException("no news today");
    }
}
