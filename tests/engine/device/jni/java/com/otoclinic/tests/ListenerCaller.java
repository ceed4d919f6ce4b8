package com.otoclinic.tests;

/** Calls listeners as an SDK does: from a thread of its own, or at once. */
public final class ListenerCaller {
    private ListenerCaller() {}

    /** Starts a thread that calls the listener once; the caller joins it. */
    public static Thread callFromNewThread(final Widget.Listener listener, final String text) {
        Thread thread = new Thread(new Runnable() {
            @Override
            public void run() {
                listener.onEvent(text, 3, 1L << 33, true, 0.5, new String[] {"a", "b"}, new Widget("extra"));
            }
        }, "sdk-callback");
        thread.start();
        return thread;
    }

    public static long measure(Widget.Listener listener, String text) { return listener.measure(text); }
    public static boolean accept(Widget.Listener listener, int value) { return listener.accept(value); }
    public static String text(Object o) { return String.valueOf(o); }
    public static int hash(Object o) { return o.hashCode(); }
    public static int identity(Object o) { return System.identityHashCode(o); }
    public static boolean same(Object a, Object b) { return a.equals(b); }
}
