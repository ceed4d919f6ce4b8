package com.otoclinic.bridge;

import java.lang.ref.PhantomReference;
import java.lang.ref.ReferenceQueue;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.Collections;
import java.util.HashSet;
import java.util.Set;

/**
 * The invocation handler behind every proxy the engine hands to Java: each call of an interface
 * method goes to the native handler registered under {@code handle}, on the calling thread.
 * Object's own methods are answered here. When a proxy has been collected, its native handler is
 * released. Ships with the app on Android; written in Java 8 so that every toolchain takes it.
 */
public final class NativeInvocationHandler implements InvocationHandler {
    private final long handle;
    private final String interfaceName;

    private NativeInvocationHandler(long handle, String interfaceName) {
        this.handle = handle;
        this.interfaceName = interfaceName;
    }

    /** A proxy implementing {@code type} whose calls go to the native handler {@code handle}. */
    public static Object newProxy(Class<?> type, long handle) {
        Object proxy = Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type},
                new NativeInvocationHandler(handle, type.getName()));
        Releaser.watch(proxy, handle);
        return proxy;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            String name = method.getName();
            if (name.equals("equals")) return proxy == args[0];
            if (name.equals("hashCode")) return System.identityHashCode(proxy);
            if (name.equals("toString")) {
                return interfaceName + "$NativeProxy@" + Integer.toHexString(System.identityHashCode(proxy));
            }
        }
        Object result = invokeNative(handle, method.getName(), args != null ? args : new Object[0]);
        return fit(result, method.getReturnType());
    }

    /**
     * The native result as the method's return type wants it: numbers converted to its primitive,
     * the primitive's zero for null (a proxy must not hand null back for a primitive), null for an
     * object of the wrong class.
     */
    static Object fit(Object value, Class<?> type) {
        if (type == void.class) return null;
        if (!type.isPrimitive()) return type.isInstance(value) ? value : null;
        if (type == boolean.class) return value instanceof Boolean ? value : Boolean.FALSE;
        Number number = value instanceof Number ? (Number) value : Integer.valueOf(0);
        if (type == int.class) return number.intValue();
        if (type == long.class) return number.longValue();
        if (type == float.class) return number.floatValue();
        if (type == double.class) return number.doubleValue();
        if (type == short.class) return number.shortValue();
        if (type == byte.class) return number.byteValue();
        return (char) number.intValue();
    }

    private static native Object invokeNative(long handle, String method, Object[] args);

    private static native void release(long handle);

    /** Releases the native handlers of collected proxies, on a daemon thread of its own. */
    private static final class Releaser extends Thread {
        private static final ReferenceQueue<Object> QUEUE = new ReferenceQueue<Object>();
        // Keeps the watches themselves reachable until their proxies go.
        private static final Set<Watch> WATCHES = Collections.synchronizedSet(new HashSet<Watch>());
        private static Releaser thread;

        private Releaser() {
            super("oto-proxy-releaser");
            setDaemon(true);
        }

        static synchronized void watch(Object proxy, long handle) {
            WATCHES.add(new Watch(proxy, handle));
            if (thread == null) {
                thread = new Releaser();
                thread.start();
            }
        }

        @Override
        public void run() {
            for (;;) {
                try {
                    Watch watch = (Watch) QUEUE.remove();
                    WATCHES.remove(watch);
                    release(watch.handle);
                } catch (InterruptedException e) {
                    return;
                }
            }
        }
    }

    private static final class Watch extends PhantomReference<Object> {
        final long handle;

        Watch(Object proxy, long handle) {
            super(proxy, Releaser.QUEUE);
            this.handle = handle;
        }
    }
}
