package com.otoclinic.tests;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** Remembers objects weakly, to tell whether anything (a leaked reference) still holds them. */
public final class Tracker {
    private static final List<WeakReference<Object>> SEEN = new ArrayList<WeakReference<Object>>();

    private Tracker() {}

    /** Remembers the argument and the new object it hands back. */
    public static synchronized Widget keep(String text) {
        Widget widget = new Widget(text);
        SEEN.add(new WeakReference<Object>(text));
        SEEN.add(new WeakReference<Object>(widget));
        return widget;
    }

    public static synchronized int seen() { return SEEN.size(); }

    /** How many remembered objects survive a full collection. */
    public static synchronized int survivors() {
        System.gc();
        System.gc();
        int alive = 0;
        for (WeakReference<Object> ref : SEEN) {
            if (ref.get() != null) alive++;
        }
        return alive;
    }

    public static synchronized void reset() { SEEN.clear(); }
}
