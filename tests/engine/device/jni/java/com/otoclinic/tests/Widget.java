package com.otoclinic.tests;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Constructors, methods and static fields for every kind of value the bridge passes. */
public class Widget {
    public static int counter = 7;
    public static final String GREETING = "hello";
    public static long big = 1L << 40;
    public static boolean enabled = true;
    public static float scale = 1.5f;
    public static double ratio = 0.25;
    public static char separator = ';';
    public static String[] names = {"ear", "wax"};
    public static Widget standard = new Widget("standard");
    public static Object nothing = null;
    public static Integer boxed = 42;
    public String label = "instance";

    private final String kind;

    public Widget() { kind = "none"; }
    public Widget(String name) { kind = "string " + name; }
    public Widget(int n) { kind = "int " + n; }
    public Widget(long n) { kind = "long " + n; }
    public Widget(double d) { kind = "double " + d; }
    public Widget(String[] names) { kind = "names " + String.join(",", names); }
    public Widget(Widget other) { kind = "copy of " + other.kind; }
    public Widget(String name, boolean flag, int i, long l, float f, double d) {
        kind = "all " + name + "|" + flag + "|" + i + "|" + l + "|" + f + "|" + d;
    }
    public Widget(String name, int count) {
        if (count < 0) throw new IllegalArgumentException("count " + count + " is negative");
        kind = name + " x" + count;
    }

    @Override
    public String toString() { return "Widget(" + kind + ")"; }

    public String kind() { return kind; }
    public String describe(String s, boolean b, int i, long l, float f, double d) {
        return s + "|" + b + "|" + i + "|" + l + "|" + f + "|" + d;
    }
    public String join(String[] parts) { return String.join("+", parts); }
    public String[] split(String text) { return text.split(","); }
    public String nameOf(Widget other) { return other == null ? "nobody" : other.kind; }
    public String pick(int i) { return "int"; }
    public String pick(long l) { return "long"; }
    public String pick(double d) { return "double"; }
    public String pick(String s) { return "string"; }
    public String pick(Object o) { return "object " + o; }
    public String widen(long l) { return "long " + l; }
    public String widen(double d) { return "double " + d; }
    public void fail(String message) { throw new IllegalStateException(message); }

    public static int add(int a, int b) { return a + b; }
    public static long twice(long v) { return v * 2; }
    public static float half(float v) { return v / 2; }
    public static double third(double v) { return v / 3; }
    public static boolean not(boolean b) { return !b; }
    public static char initial(String s) { return s.charAt(0); }
    public static short small() { return 12; }
    public static String echo(String s) { return s; }
    public static Widget make(String s) { return new Widget(s); }
    public static Object nothing() { return null; }
    public static Object boxedInt() { return 5; }
    public static List<String> listOf(String[] items) { return new ArrayList<String>(Arrays.asList(items)); }
    public static int parse(String text) { return Integer.parseInt(text); }
    public static void touch() { counter++; }

    /** A nested class, named "com.otoclinic.tests.Widget$Part". */
    public static class Part {
        public static String NAME = "part";
        private final int size;
        public Part(int size) { this.size = size; }
        public int size() { return size; }
    }

    /** A listener, as an SDK declares one. */
    public interface Listener {
        void onEvent(String text, int count, long big, boolean flag, double ratio, String[] tags, Object extra);
        long measure(String text);
        boolean accept(int value);
    }
}
